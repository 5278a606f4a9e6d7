#pragma once
// The popups the end of a level opens: the revive offer, the win popup and
// the lose popup. The level end opens them only through this interface. The
// game's own set opens the real win popup; the revive offer and the lose popup
// are still stand-ins: small panels with the same outcome buttons, so that a
// level can be finished by hand and headless (a test installs its own to press
// the buttons it wants).
#include <functional>
#include <memory>

namespace eng {
class Node;
}

// What the revive offer can answer.
struct ReviveChoices {
    std::function<void()> onFuhuo;       // paid revive
    std::function<void()> onFuhuoVideo;  // video revive
    std::function<void()> onShowLose;    // give up
};

class LevelEndPopups {
public:
    virtual ~LevelEndPopups() = default;

    // The revive offer under `parent`; `funhuoNum` paid revives and
    // `videoNum` video revives were taken in this level.
    virtual void OpenRevive(eng::Node* parent, ReviveChoices choices, int funhuoNum, int videoNum) = 0;
    // The win popup under `parent`, receiving the coins won in the level.
    virtual void OpenWin(eng::Node* parent, int coins) = 0;
    // The lose popup under `parent`.
    virtual void OpenLose(eng::Node* parent) = 0;

    // The popups in use.
    static LevelEndPopups& Current();
    // Installs `popups`; null puts the game's own set back.
    static void Install(std::unique_ptr<LevelEndPopups> popups);
};

// The stand-in popups: a panel with a title and one button per outcome (the
// revive offer: "+5", "+3 video", "give up"; the win and lose popups: "OK",
// which closes the panel). Each button closes its panel before it answers.
class StandInLevelEndPopups : public LevelEndPopups {
public:
    void OpenRevive(eng::Node* parent, ReviveChoices choices, int funhuoNum, int videoNum) override;
    void OpenWin(eng::Node* parent, int coins) override;
    void OpenLose(eng::Node* parent) override;
};

// The game's own set: the win popup "Prefabs/WinLayer", which books the win;
// the stand-in revive offer and lose popup.
class GameLevelEndPopups : public StandInLevelEndPopups {
public:
    void OpenWin(eng::Node* parent, int coins) override;
};
