/*
 * Drives the lose popup and the booster row it is built on. Start lays out the panel, lets InitUi
 * reset the row, books the loss and schedules an interstitial. Taps in the row record the choice
 * in Global::bringBoosts, which outlives the popup. The ways out all go through
 * Loading::ChangeScene, to "game" for a retry and to "Main" for closing, and isTouch makes sure
 * that only the first of them counts.
 */
#include "game/economy/lose_layer.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/analytics_sdk.h"
#include "game/core/audio_manger.h"
#include "game/core/global.h"
#include "game/core/language_mgr.h"
#include "game/core/loading.h"
#include "game/core/save_manager.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/core/utils.h"
#include "game/economy/prop_layer.h"
#include "game/match3/game_tool.h"

namespace {

void PlaySound(const char* name) {
    AudioManger::getInstance().PlaySound(name);
}

// Gives null for an index outside the list, so a template with fewer entries just shows less;
// callers have to test the result.
template <class T>
T* At(const std::vector<eng::Handle<T>>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].Get();
}

// Returns a reference, so the empty fallback is static: a local string would be gone before the
// caller could read it.
const std::string& Sprite(const std::vector<std::string>& list, size_t index) {
    static const std::string none;
    return index < list.size() ? list[index] : none;
}

void Show(eng::Component* c, bool on) {
    if (c) c->GetNode()->SetActive(on);
}

}  // namespace

// --- the booster row ----------------------------------------------------------------------------------

bool BoosterRowLayer::IsLocked(int index) const {
    // The comparison is strict: with an entry of 8, level 7 is locked and level 8 is open. The
    // index is not checked here, so callers must keep it within 0 to 2.
    return gameLevel < GameTool::kBoosterFreeUpTo[static_cast<size_t>(index)];
}

void BoosterRowLayer::InitUi() {
    // Comes first because the caption and IsLocked both work from gameLevel.
    gameLevel = Global::curLevel;
    if (Text_Level) Text_Level->SetText(LevelCaption(gameLevel));
    WalletData& wallet = SaveManager::Instance().GetWalletData();
    // The loop below reads the list without a bounds check, so a short one is padded with zeros
    // first.
    if (wallet.toolNums.size() < WalletData::kToolCount) wallet.toolNums.resize(WalletData::kToolCount, 0);
    for (size_t i = 0; i < 3; ++i) {
        toolNums[i] = wallet.toolNums[i];
        m_isUse[i] = false;
        // The row starts with nothing chosen, and so does the next level: a
        // choice left over from an earlier popup would be placed and charged
        // without being shown.
        Global::bringBoosts[i] = false;
    }
    for (int i = 0; i < 3; ++i) {
        eng::Image* bg = At(toolBgs, i);
        if (IsLocked(i)) {
            if (bg) {
                // In toolBgSp, entry 2 is the locked look, 0 the plain one and 1 the chosen one.
                bg->SetSprite(Sprite(toolBgSp, 2));
                if (auto* button = bg->GetNode()->GetComponent<eng::Button>()) button->SetInteractable(false);
            }
            Show(At(toolIcon, i), false);
            Show(At(toolText, i), false);
            Show(At(toolAdd, i), false);
            continue;
        }
        if (bg) bg->SetSprite(Sprite(toolBgSp, 0));
        eng::Image* badge = At(toolAdd, i);
        eng::Text* count = At(toolText, i);
        const bool empty = toolNums[static_cast<size_t>(i)] <= 0;
        // In addSp, entry 0 means none owned, 1 some owned and 2 chosen.
        if (badge) badge->SetSprite(Sprite(addSp, empty ? 0 : 1));
        if (count) count->SetText(empty ? "" : std::to_string(toolNums[static_cast<size_t>(i)]));
    }
    // Without rewarded videos the play button is centred in x and keeps its height.
    if (!SDKApiToolClass::Instance().isShowRewardedAdSwitch()) {
        Show(Btn_Video.Get(), false);
        if (Btn_Play) {
            eng::Node* play = Btn_Play->GetNode();
            const eng::Vec2 at = play->AnchoredPosition();
            play->SetAnchoredPosition({0, at.y});
        }
    }
}

// Keeps m_isUse, Global::bringBoosts and the look in step, so a choice should change only through
// here. Deselecting puts back badge 1, which is right only for a booster the player owns;
// OnToolClick deselects only with a count above 0.
void BoosterRowLayer::ShowSelected(int index, bool selected) {
    const auto i = static_cast<size_t>(index);
    m_isUse[i] = selected;
    Global::bringBoosts[i] = selected;
    if (eng::Image* bg = At(toolBgs, index)) bg->SetSprite(Sprite(toolBgSp, selected ? 1 : 0));
    if (eng::Image* badge = At(toolAdd, index)) badge->SetSprite(Sprite(addSp, selected ? 2 : 1));
    Show(At(toolText, index), !selected);
}

void BoosterRowLayer::OnToolClick(int index) {
    // The range is tested before IsLocked, which would index its table with whatever it gets.
    if (index < 0 || index > 2 || IsLocked(index)) return;
    PlaySound("button");
    // Remembered for BuyCallBack, which takes no argument and runs after the purchase.
    _curIndex = index;
    if (toolNums[static_cast<size_t>(index)] <= 0) {
        auto* prop = eng::InstantiatePrefab<PropLayer>(kPropLayerPrefab, GetNode()->Parent());
        if (!prop) {
            eng::LogWarning("booster row: no purchase popup (\"" + std::string(kPropLayerPrefab) + "\")");
            return;
        }
        // The purchase may finish after this row is gone, so the callback holds a handle it can
        // test, not a bare `this`.
        const eng::Handle<BoosterRowLayer> self(this);
        prop->InitTool(index, [self] {
            if (self) self->BuyCallBack();
        });
        return;
    }
    // An owned booster is switched on or off; no stock is taken at this point.
    ShowSelected(index, !m_isUse[static_cast<size_t>(index)]);
}

// Reads the new stock from the wallet instead of adding to the old one, then chooses the booster
// at once. If the stock went from 0 to 3, the label is set to 3 but hidden by ShowSelected, and
// shows 3 once the player deselects.
void BoosterRowLayer::BuyCallBack() {
    const auto i = static_cast<size_t>(_curIndex);
    const WalletData& wallet = SaveManager::Instance().GetWalletData();
    toolNums[i] = i < wallet.toolNums.size() ? wallet.toolNums[i] : 0;
    if (eng::Text* count = At(toolText, _curIndex)) count->SetText(std::to_string(toolNums[i]));
    ShowSelected(_curIndex, true);
}

void BoosterRowLayer::OpenLifeLayer() {
    if (!eng::InstantiatePrefab(kLifeLayerPrefab, GetNode()->Parent())) {
        eng::LogWarning("booster row: no lives popup (\"" + std::string(kLifeLayerPrefab) + "\")");
    }
}

void BoosterRowLayer::RegisterRow() {
    eng::RegisterComponent<BoosterRowLayer>("BoosterRowLayer")
        .Field("Btn_Play", &BoosterRowLayer::Btn_Play)
        .Field("Btn_Close", &BoosterRowLayer::Btn_Close)
        .Field("Btn_Video", &BoosterRowLayer::Btn_Video)
        .Field("Text_Level", &BoosterRowLayer::Text_Level)
        .Field("toolBgs", &BoosterRowLayer::toolBgs)
        .Field("toolIcon", &BoosterRowLayer::toolIcon)
        .Field("toolAdd", &BoosterRowLayer::toolAdd)
        .Field("toolText", &BoosterRowLayer::toolText)
        .Field("addSp", &BoosterRowLayer::addSp)
        .Field("toolBgSp", &BoosterRowLayer::toolBgSp)
        .Method("OnToolClick", &BoosterRowLayer::OnToolClick)
        .Method("BuyCallBack", &BoosterRowLayer::BuyCallBack);
}

// --- the lose popup -------------------------------------------------------------------------------------

void LoseLayer::Start() {
    const float s = Utils::WideScreenFit();
    eng::Node* bg = GetNode()->FindChild("bg");
    if (bg) bg->SetLocalScale({s, s, 1});
    // The negative x mirrors the figure while the fit scale still applies.
    if (eng::Node* girl = GetNode()->FindChild("girlAni")) girl->SetLocalScale({-s, s, 1});
    if (Btn_Play) Btn_Play->onClick.AddListener([this] { OnPlayClick(); }, this);
    if (Btn_Close) Btn_Close->onClick.AddListener([this] { OnCloseClick(); }, this);
    if (Btn_Video) Btn_Video->onClick.AddListener([this] { OnVideoClick(); }, this);
    Utils::popScale(bg, 0, s);
    InitUi();
    BookLoss();
    PlaySound("ui_lose");
    AnalyticsSdk::FailLevel(Global::curLevel);
    eng::Tweens::DelayedCall(kAdDelay, [this] { ShowAd(); }).SetTarget(this);
}

void LoseLayer::BookLoss() {
    // One popup books one loss, however often this is called.
    if (booked_) return;
    booked_ = true;
    SaveManager& save = SaveManager::Instance();
    // Unlimited lives may have ended during the level with no life left:
    // there is none to take, and the count never goes below 0.
    if (save.GetSingleData().unlimitOpen || save.GetWalletData().energy > 0) save.UseOneLife();
    SingleData& single = save.GetSingleData();
    // A streak that is not open keeps its count.
    if (single.winStreakOpen) single.winCount = 0;
    if (Global::OpenPassSwitch) single.passPlayCount += 1;
    // Nothing is saved here: the next save of any screen writes the loss.
}

void LoseLayer::ShowAd() {
    SDKApiToolClass::Instance().showInterstitial("levelFailed");
}

void LoseLayer::OnPlayClick() {
    if (isTouch) return;
    PlaySound("button");
    // Tested before isTouch is set, so the player can still use this popup after the lives popup
    // closes.
    if (SaveManager::Instance().IsNoEnoughLife()) {
        OpenLifeLayer();
        return;
    }
    isTouch = true;
    Loading::ChangeScene(GetNode(), "game");
}

void LoseLayer::OnVideoClick() {
    if (isTouch) return;
    PlaySound("button");
    // The video retry needs a life as well; the video does not stand in for one.
    if (SaveManager::Instance().IsNoEnoughLife()) {
        OpenLifeLayer();
        return;
    }
    // isTouch stays false here, because a video that brings no reward must leave the other buttons
    // working.
    SDKApiToolClass::Instance().showRewardedAds("failedRetry", this);
    AnalyticsSdk::Event("lose_ad_click");
}

void LoseLayer::onCompleteCallBack() {
    // The player may leave during this delay, so VideoSuccess tests isTouch again.
    eng::Tweens::DelayedCall(kVideoDelay, [this] { VideoSuccess(); }).SetTarget(this);
}

void LoseLayer::VideoSuccess() {
    // A second answer, or one that comes after the player left, grants nothing.
    if (isTouch) return;
    isTouch = true;
    AnalyticsSdk::Event("lose_ad_get");
    // Set before the scene change, so it is in place when "game" loads. Choices made in the row
    // stay in bringBoosts alongside it.
    Global::freeBoosts = true;
    Loading::ChangeScene(GetNode(), "game");
}

void LoseLayer::OnCloseClick() {
    if (isTouch) return;
    isTouch = true;
    PlaySound("button3");
    // Going to "Main" drops the choices; otherwise they would stay set in Global after the popup
    // is gone.
    Global::bringBoosts = {false, false, false};
    Loading::ChangeScene(GetNode(), "Main");
}

void LoseLayer::Register() {
    // The row's fields and its tap handler come in through Inherit, so only the popup's own
    // methods are listed.
    eng::RegisterComponent<LoseLayer>("LoseLayer")
        .Inherit<BoosterRowLayer>()
        .Method("OnPlayClick", &LoseLayer::OnPlayClick)
        .Method("OnCloseClick", &LoseLayer::OnCloseClick)
        .Method("OnVideoClick", &LoseLayer::OnVideoClick)
        .Method("VideoSuccess", &LoseLayer::VideoSuccess);
}
