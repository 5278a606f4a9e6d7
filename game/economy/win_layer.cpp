/*
 * Books a won level in the save records, then plays the popup out and returns to the main scene.
 * SetCoinNum puts the old figures on the labels and has BookWin credit and save; Start expects
 * that to be done, since it reads the advanced level. A tap or the video reward leads to
 * StartExit, which flies the coins, hides the controls and times the scene change. booked_ and
 * isTouch keep the booking and the exit from running twice, and the animations take their final
 * figures from the already credited wallet.
 */
#include "game/economy/win_layer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/skeleton_animation_component.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/analytics_sdk.h"
#include "game/core/audio_manger.h"
#include "game/core/global.h"
#include "game/core/loading.h"
#include "game/core/save_manager.h"
#include "game/core/sdk_bridge.h"
#include "game/core/utils.h"

namespace {

void SetText(const eng::Handle<eng::Text>& text, int value) {
    if (text) text->SetText(std::to_string(value));
}

eng::Node* NodeOf(const eng::Handle<eng::Button>& button) {
    return button ? button->GetNode() : nullptr;
}

// The first-day events by the level a win opens.
const char* FirstDayEvent(int level) {
    // The level is the one just opened: winning level 4 opens 5 and gives event_6. Other levels
    // give null, which Start takes as no event.
    switch (level) {
        case 5: return "event_6";
        case 8: return "event_7";
        case 12: return "event_8";
        case 18: return "event_9";
        default: return nullptr;
    }
}

}  // namespace

eng::Node* WinLayer::Child(const char* name) const {
    eng::Node* node = GetNode()->FindChild(name);
    if (!node) eng::LogWarning(std::string("win popup: the template has no \"") + name + "\"");
    return node;
}

// Has no guard against repeats: each call advances the level and pays again. SetCoinNum holds that
// guard.
void WinLayer::BookWin(int num) {
    AnalyticsSdk::FinishLevel(Global::curLevel);
    SaveManager& save = SaveManager::Instance();
    WalletData& wallet = save.GetWalletData();
    SingleData& single = save.GetSingleData();
    Global::playNext = true;
    ++Global::curLevel;
    wallet.gameLevel = Global::curLevel;
    wallet.gold += num;
    if (single.winStreakOpen) ++single.winCount;
    // Fewer plays earn more, with a floor of 1: passPlayCount 0 gives 3, 1 gives 2, and 2 or more
    // gives 1.
    if (Global::OpenPassSwitch) single.passExp += std::max(3 - single.passPlayCount, 1);
    save.SaveGameData();
}

void WinLayer::SetCoinNum(int num) {
    if (booked_) {
        eng::LogWarning("win popup: the win is already booked; a second booking of " + std::to_string(num) +
                        " coins is ignored");
        return;
    }
    booked_ = true;
    // The figures from before the credit: the flying coins count the gold up.
    const WalletData& wallet = SaveManager::Instance().GetWalletData();
    // The wallet is a reference into the live records, so the labels and preCoin must be filled
    // before BookWin; afterwards they would already hold the credited gold.
    SetText(text_Coin, wallet.gold);
    SetText(text_Diamond, wallet.diamond);
    SetText(text_GetCoin, num);
    preCoin = wallet.gold;
    BookWin(num);
}

void WinLayer::Start() {
    const float scale = Utils::WideScreenFit();
    eng::Node* girl = Child("girl");
    eng::Node* goodjob = Child("goodjob");
    eng::Node* coin = Child("WinCoin");
    eng::Node* text = Child("Text");
    if (Utils::IsWideScreen()) {
        if (girl) girl->SetLocalScale({-scale, scale, 1});
        for (eng::Node* node : {goodjob, coin, text}) {
            if (node) node->SetLocalScale({scale, scale, 1});
        }
    }
    Utils::popScale(goodjob, 0.1f, scale);
    Utils::popScale(Child("tap"), 0.8f, scale);
    // The first levels keep the compact layout without the video.
    const bool compact = Global::curLevel <= kLastCompactLevel;
    // The booking has already moved curLevel on: winning level 4 leaves 5, still compact, while
    // winning level 5 leaves 6 and may show the video.
    if (SDKApiToolClass::Instance().isShowRewardedAdSwitch() && !compact) {
        Utils::popScale(NodeOf(videoBtn), 0.6f, scale);
    } else if (eng::Node* video = NodeOf(videoBtn)) {
        video->SetActive(false);
    }
    if (girl) eng::Tweens::MoveAnchoredX(girl, 250, 0.3f);
    Invoke("AddClickEvent", 1.0f, &WinLayer::AddClickEvent);
    if (WinCoin) {
        WinCoin->Player().SetAnimation(0, "coin", false);
        WinCoin->Player().AddAnimation(0, "coinIdle", true, 0.2f);
    }
    eng::TheHost().Call(SdkBridgeObject(), "onUnlockLevel", {std::to_string(Global::curLevel)});
    // Remembered now because HideBtn later moves the bar; FlyDiamond aims at this spot.
    if (eng::Node* bar = Child("DiamondBar")) DiamondPos = bar->WorldPosition();
    if (compact) {
        if (goodjob) goodjob->SetAnchoredPosition({goodjob->AnchoredPosition().x, 175});
        if (coin) coin->SetAnchoredPosition({coin->AnchoredPosition().x, 7});
        if (text) text->SetAnchoredPosition({text->AnchoredPosition().x, -105});
    }
    const SingleData& single = SaveManager::Instance().GetSingleData();
    if (single.NewUserOneLogin == 1 && Global::curLevel - 1 == 1) AnalyticsSdk::Event("step_8");
    if (single.isNewUser == eng::Clock().DayOfYear()) {
        if (const char* event = FirstDayEvent(Global::curLevel)) AnalyticsSdk::Event(event);
    }
}

void WinLayer::AddClickEvent() {
    auto* button = GetComponent<eng::Button>();
    if (!button) {
        // Without its tap target the popup would hold the player forever.
        eng::LogWarning("win popup: the root has no button; leaving at once");
        OnJumpScene();
        return;
    }
    button->onClick.AddListener([this] { OnJumpScene(); }, this);
}

void WinLayer::OnJumpScene() {
    // The root button stays live during the exit; further taps end here, so the coins fly once and
    // one scene change is timed.
    if (isTouch) return;
    StartExit();
}

// FlyCoin goes before HideBtn so that it reads the gold bar's position before the bar is moved.
// The 2 s outlast the coins: the tenth starts at 0.9 s and lands at 1.7 s.
void WinLayer::StartExit() {
    isTouch = true;
    FlyCoin();
    HideBtn();
    Invoke("OnJump", 2.0f, &WinLayer::OnJump);
}

void WinLayer::FlyCoin() {
    AudioManger::getInstance().PlaySound("ui_win_coin");
    eng::Node* goldBar = Child("GoldBar");
    const eng::Vec3 target = goldBar ? goldBar->WorldPosition() : GetNode()->WorldPosition();
    const eng::BezierPath path = eng::BezierPath::Cubic({-2, 2, 0}, {-4, 4, 0}, target);
    eng::PathOptions options;
    options.resolution = 10;
    const eng::Handle<WinLayer> self(this);
    for (int ii = 0; ii < kFlyingCoins; ++ii) {
        // The first nine landings add 45 each and the tenth writes the real gold. From 1000 with
        // 450 won, the label runs 1045, 1090 and on to 1405, then 1450. The handle is tested
        // because the popup may be gone when a coin lands.
        const auto land = [self, ii] {
            if (!self) return;
            if (ii < kFlyingCoins - 1) {
                self->preCoin += kCoinStep;
                SetText(self->text_Coin, self->preCoin);
            } else {
                SetText(self->text_Coin, SaveManager::Instance().GetWalletData().gold);
            }
        };
        eng::Node* coin = eng::InstantiatePrefab(kCoinPrefab, GetNode());
        if (!coin) {
            // No coin to show: the counter still counts up on time.
            eng::Tweens::DelayedCall(0.1f * static_cast<float>(ii) + 0.8f, land).SetTarget(this);
            continue;
        }
        coin->SetLocalPosition({0, 0, 0});
        const eng::Handle<eng::Node> h(coin);
        eng::Tweens::NewSequence()
            .AppendInterval(0.1f * static_cast<float>(ii))
            .Append(eng::Tweens::PathWorld(coin, path, 0.8f, options))
            .AppendCallback([h, land] {
                land();
                if (h) eng::Destroy(h.Get());
            })
            .SetTarget(coin);
    }
}

void WinLayer::HideBtn() {
    Utils::hideScale(WinCoin ? WinCoin->GetNode() : nullptr, 0);
    Utils::hideScale(Child("goodjob"), 0);
    Utils::hideScale(Child("tap"), 0);
    Utils::hideScale(NodeOf(videoBtn), 0);
    Utils::hideScale(text_GetCoin ? text_GetCoin->GetNode() : nullptr, 0);
    if (eng::Node* girl = Child("girl")) eng::Tweens::MoveAnchoredX(girl, -200, 0.3f);
    const std::pair<const char*, float> bars[] = {{"GoldBar", 56.0f}, {"DiamondBar", 363.0f}};
    for (const auto& bar : bars) {
        eng::Node* node = Child(bar.first);
        if (!node) continue;
        // Each bar starts from y 50 whatever its place in the template and reaches -50 after 0.3
        // s, ahead of the first coin's landing at 0.8 s.
        node->SetActive(true);
        node->SetAnchoredPosition({bar.second, 50});
        eng::Tweens::MoveAnchoredY(node, -50, 0.3f);
    }
}

void WinLayer::OnJump() {
    Loading::ChangeScene(GetNode(), "Main");
}

void WinLayer::OnVideoClick() {
    SDKApiToolClass::Instance().showRewardedAds("winGift", this);
    AnalyticsSdk::Event("win_ad_click");
}

void WinLayer::onCompleteCallBack() {
    Invoke("VideoSuccess", 0.02f, &WinLayer::VideoSuccess);
}

void WinLayer::VideoSuccess() {
    // The video may finish after a tap has begun the exit; then the timer already running stands
    // and no second one starts.
    if (!isTouch) StartExit();
    AnalyticsSdk::Event("win_ad_get");
    eng::Node* video = NodeOf(videoBtn);
    if (video) video->SetActive(false);
    // Kept in memory only: the next save of any screen writes it.
    SaveManager::Instance().GetWalletData().diamond += kVideoDiamonds;
    FlyDiamond();
}

void WinLayer::FlyDiamond() {
    auto* icon = eng::InstantiatePrefab<eng::Image>(kIconPrefab, GetNode());
    if (!icon) {
        eng::LogWarning(std::string("win popup: no \"") + kIconPrefab + "\" for the diamond icon");
        // No flight will end to update the label, so it takes the new total at once.
        SetText(text_Diamond, SaveManager::Instance().GetWalletData().diamond);
        return;
    }
    icon->SetSprite(std::string(kDiamondSprite));
    eng::Node* node = icon->GetNode();
    if (eng::Node* video = NodeOf(videoBtn)) node->SetWorldPosition(video->WorldPosition());
    Utils::popScale(node, 0, 1);
    const eng::Handle<WinLayer> self(this);
    const eng::Handle<eng::Node> h(node);
    // The jump runs from 0.4 s to 1.0 s and then updates the label; the fade follows until 1.2 s
    // and destroys the icon. When the video itself started the exit, this ends before the scene
    // change at 2 s.
    eng::Tweens::JumpWorld(node, DiamondPos, -15, 1, 0.6f).SetDelay(0.4f).OnComplete([self] {
        if (self) SetText(self->text_Diamond, SaveManager::Instance().GetWalletData().diamond);
    });
    eng::Tweens::ScaleTo(node, eng::Vec3{0.5f, 0.5f, 1}, 0.6f).SetDelay(0.4f);
    eng::UiTweens::Fade(icon, 0, 0.2f).SetDelay(1.0f).OnComplete([h] {
        if (h) eng::Destroy(h.Get());
    });
}

void WinLayer::Register() {
    // The tap on the root is not registered here: AddClickEvent wires it in code, which lets it
    // come a second late.
    eng::RegisterComponent<WinLayer>("WinLayer")
        .Field("WinCoin", &WinLayer::WinCoin)
        .Field("videoBtn", &WinLayer::videoBtn)
        .Field("text_Coin", &WinLayer::text_Coin)
        .Field("text_Diamond", &WinLayer::text_Diamond)
        .Field("text_GetCoin", &WinLayer::text_GetCoin)
        .Method("OnVideoClick", &WinLayer::OnVideoClick);
}
