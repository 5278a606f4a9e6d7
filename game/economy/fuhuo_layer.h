#pragma once
// The revive offer (template "Prefabs/FuhuoLayer"), opened by the level end
// when a level runs out of moves with goals open. It only decides which way
// the player took and answers through exactly one of its three actions: a
// paid revive (priced by the paid revives already used in the level), a
// video revive (once per level), or giving up. What a revive grants is the
// level end's business.
//
// Also here: the level end's popups as the game installs them (the revive
// offer and the lose popup; the win popup is handed on unchanged).
#include <functional>
#include <string>
#include <vector>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"
#include "game/core/i_cabkll.h"
#include "game/match3/level_end_popups.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class FuhuoLayer : public eng::PrefabComponent<FuhuoLayer>, public iCabkll {
public:
    static constexpr const char* kPrefab = "Prefabs/FuhuoLayer";
    static constexpr const char* kGoldPassPrefab = "Season/BuyGoldPass";
    static constexpr float kVideoDelay = 0.02f;

    eng::Handle<eng::Button> Btn_Play;   // paid revive
    eng::Handle<eng::Button> Btn_Close;  // give up
    eng::Handle<eng::Button> Btn_Free;   // video revive
    eng::Handle<eng::Button> Btn_Learn;  // the gold-pass offer
    eng::Handle<eng::Image> Image_Icon;
    eng::Handle<eng::Text> text_Diamond;
    eng::Handle<eng::Text> priceText;
    std::vector<std::string> priceSps;  // template data, not read
    std::vector<std::string> iconSps;   // what the paid revive brings, by paid-revive count
    std::vector<int> prices;            // diamonds, by paid-revive count

    std::function<void()> callBack;       // paid or gold-pass revive
    std::function<void()> videoCallBack;  // video revive
    std::function<void()> closeCallBack;  // give up
    int m_fuhuoNum = 0;
    int m_videoNum = 0;

    // Called by the opener right after it makes the popup.
    void Init(std::function<void()> paid, std::function<void()> video, std::function<void()> giveUp);
    void SetFuhuoNum(int fuhuoNum, int videoNum);

    void OnPlayOnClick();
    void OnCloseClick();
    void OnFreeClick();
    void OnLearnMoreClick();
    void OnGetReward(const std::any& info);
    void OnBuyGoldSuccess(const std::any& info);
    void VideoSuccess();

    void onCloseCallBack() override {}
    void onCompleteCallBack() override;

    // The price of the next paid revive.
    int Price() const;

    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Runs `action` once and closes the offer; every later answer does nothing.
    void Answer(const std::function<void()>& action);
    void ShowDiamonds();

    bool answered_ = false;
    bool listening_ = false;
};

// The revive offer and the lose popup of the game; the win popup goes to the
// popups that were in place before (the stand-in until the win popup lands).
class EconomyLevelEndPopups : public LevelEndPopups {
public:
    void OpenRevive(eng::Node* parent, ReviveChoices choices, int funhuoNum, int videoNum) override;
    void OpenWin(eng::Node* parent, int coins) override;
    void OpenLose(eng::Node* parent) override;

private:
    GameLevelEndPopups win_;
};
