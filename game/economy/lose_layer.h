#pragma once
// The lose popup (template "Prefabs/LoseLayer") and the pre-level booster row
// it shares with the level start popup.
//
// Opening the lose popup is what a loss costs: its start-up takes one life,
// resets the win streak and counts a failed pass attempt, once. It then
// offers a retry with the boosters chosen in its row, a retry after a
// rewarded video (one free colour special), or the way home.
#include <array>
#include <string>
#include <vector>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"
#include "game/core/i_cabkll.h"

namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng

// The three pre-level booster slots (tool indices 0 to 2) with the title and
// the play, video and close buttons around them. Choosing a slot spends
// nothing: it only sets Global::bringBoosts, and the level that starts next
// places and charges the booster.
class BoosterRowLayer : public eng::Component {
public:
    static constexpr const char* kPropLayerPrefab = "Prefabs/PropLayer";
    static constexpr const char* kLifeLayerPrefab = "Prefabs/LifeLayer";

    eng::Handle<eng::Button> Btn_Play;
    eng::Handle<eng::Button> Btn_Close;
    eng::Handle<eng::Button> Btn_Video;
    eng::Handle<eng::Text> Text_Level;
    std::vector<eng::Handle<eng::Image>> toolBgs;  // each carries the slot's button
    std::vector<eng::Handle<eng::Image>> toolIcon;
    std::vector<eng::Handle<eng::Image>> toolAdd;
    std::vector<eng::Handle<eng::Text>> toolText;
    std::vector<std::string> addSp;     // badge: 0 add, 1 unselected, 2 selected
    std::vector<std::string> toolBgSp;  // background: 0 unselected, 1 selected, 2 locked

    std::array<int, 3> toolNums{};
    std::array<bool, 3> m_isUse{};
    int gameLevel = 1;
    bool isTouch = false;  // a leave action has started
    int _curIndex = 0;

    // A slot button: selects or unselects the slot, or opens the purchase popup when it is empty.
    void OnToolClick(int index);
    // After a purchase in the popup OnToolClick opened: the slot shows its new count, selected.
    void BuyCallBack();

    // The slot is still locked at the level shown.
    bool IsLocked(int index) const;

    static void RegisterRow();

protected:
    // The title and the booster row for Global::curLevel.
    void InitUi();
    // Shows slot `index` selected or not.
    void ShowSelected(int index, bool selected);
    // The lives popup under this popup's parent.
    void OpenLifeLayer();
};

class LoseLayer : public eng::PrefabComponent<LoseLayer, BoosterRowLayer>, public iCabkll {
public:
    static constexpr const char* kPrefab = "Prefabs/LoseLayer";
    static constexpr float kAdDelay = 0.3f;
    static constexpr float kVideoDelay = 0.02f;

    void OnPlayClick();
    void OnCloseClick();
    void OnVideoClick();
    void ShowAd();
    void VideoSuccess();

    // A video closed without reward changes nothing: the popup never waits for one.
    void onCloseCallBack() override {}
    void onCompleteCallBack() override;

    // The loss was booked (a life taken, the streak reset): once per popup.
    bool Booked() const { return booked_; }

    static void Register();

protected:
    void Start() override;

private:
    void BookLoss();

    bool booked_ = false;
};
