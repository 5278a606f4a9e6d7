/*
 * Runs two popups built around a rewarded video. VideoCoin counts the videos watched, pays
 * diamonds for each one below the limit and opens a gift for the one that reaches it. VideoFixture
 * sells a single action, `callBack`, for diamonds or for a video. In both, a finished video
 * arrives in onCompleteCallBack, which schedules VideoSuccess a moment later, and a flag
 * (`rewarded_` or `done_`) keeps the popup from paying twice.
 */
#include "game/economy/video_coin.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/analytics_sdk.h"
#include "game/core/audio_manger.h"
#include "game/core/event_mgr.h"
#include "game/core/save_manager.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/core/utils.h"
#include "game/economy/diamond_shortfall.h"
#include "game/economy/gift_reward.h"
#include "game/economy/reward_config.h"
#include "game/economy/shop_layer.h"
#include "game/home/main_panel.h"

namespace {

constexpr float kVideoDelay = 0.02f;
constexpr float kPreviewSeconds = 3.0f;

}  // namespace

// --- VideoCoin --------------------------------------------------------------------------------

VideoCoin* VideoCoin::Open(eng::Node* parent) {
    // Null when the prefab cannot be instantiated; OpenVideoCoin ignores the result, so callers
    // there are not told.
    return eng::InstantiatePrefab<VideoCoin>(kPrefab, parent);
}

void OpenVideoCoin(eng::Node* parent) {
    VideoCoin::Open(parent);
}

void VideoCoin::Start() {
    const float s = Utils::WideScreenFit();
    eng::Node* bg = GetNode()->FindChild("bg");
    Utils::popScale(bg, 0, s);
    Utils::popScale(bg ? bg->FindChild("watch") : nullptr, 0.2f, s);
    videoNum = SaveManager::Instance().GetSingleData().videoNum;
    // The cast keeps this from being an integer division, which would leave the bar at 0 until the
    // limit is reached.
    if (img_bar) img_bar->SetFillAmount(static_cast<float>(videoNum) / Video_Max);
    // At the limit, or with rewarded ads switched off, the watch button is disabled and the gift
    // preview stays hidden, with no timer started.
    if (videoNum >= Video_Max || !SDKApiToolClass::Instance().isShowRewardedAdSwitch()) {
        if (btn_watch) btn_watch->interactable = false;
        if (obj_jiangli) obj_jiangli->SetActive(false);
        return;
    }
    if (obj_jiangli) obj_jiangli->SetActive(true);
    Invoke("HideJiangli", kPreviewSeconds, &VideoCoin::HideJiangli);
}

void VideoCoin::HideJiangli() {
    if (obj_jiangli) obj_jiangli->SetActive(false);
}

// Toggles the gift preview. Closing it by hand must cancel the pending hide: opened at 0 s, closed
// at 1 s and reopened at 2 s, it would otherwise vanish at 3 s instead of 5 s.
void VideoCoin::OnGiftClick() {
    if (!obj_jiangli) return;
    if (obj_jiangli->ActiveSelf()) {
        obj_jiangli->SetActive(false);
        CancelInvoke("HideJiangli");
    } else {
        obj_jiangli->SetActive(true);
        Invoke("HideJiangli", kPreviewSeconds, &VideoCoin::HideJiangli);
    }
}

void VideoCoin::OnVideoClick() {
    AudioManger::getInstance().PlaySound("button");
    // Start disables the button to mark that no video is on offer. The handler tests it too, so
    // that a call by its registered name requests nothing either.
    if (btn_watch && !btn_watch->interactable) return;
    SDKApiToolClass::Instance().showRewardedAds("freeBill", this);
    AnalyticsSdk::Event("free_dollar_ad_click");
}

void VideoCoin::onCompleteCallBack() {
    // Answers that arrive in quick succession collapse into one pending call, the last one
    // restarting the delay.
    CancelInvoke("VideoSuccess");
    Invoke("VideoSuccess", kVideoDelay, &VideoCoin::VideoSuccess);
}

void VideoCoin::VideoSuccess() {
    if (rewarded_) return;
    rewarded_ = true;
    AnalyticsSdk::Event("free_dollar_ad_get");
    SaveManager& save = SaveManager::Instance();
    SingleData& single = save.GetSingleData();
    // The day is stored in the same save as the count, which ties the count to that day.
    single.videoDay = eng::Clock().DayOfYear();
    videoNum += 1;
    single.videoNum += 1;
    save.SaveGameData();
    // `videoNum` already includes this video. Starting from Video_Max - 1, it now equals
    // Video_Max, so the gift opens and the diamonds of this branch are not paid.
    if (videoNum < Video_Max) {
        WalletData& wallet = save.GetWalletData();
        wallet.diamond += kDiamonds;
        RewardDict dict;
        dict.Set(static_cast<int>(RewardType::Diamond), static_cast<float>(kDiamonds));
        EventMgr::Instance().TriggerEvent(EventType::ON_GET_REWARD, dict);
    } else {
        // Placed beside this popup, not inside it: as a child it would be destroyed together with
        // the popup below.
        if (auto* gift = eng::InstantiatePrefab<GiftReward>(GiftReward::kPrefab, GetNode()->Parent())) gift->Init(3);
        // The limit is reached, so the main panel's entry to this popup is hidden as well. The
        // panel, its bar or the button may be absent.
        if (MainPanel* main = MainPanel::mainPanel) {
            eng::Node* bar = main->rightBar.Get();
            if (eng::Node* video = bar ? bar->FindChild("btn_Video") : nullptr) video->SetActive(false);
        }
    }
    eng::Destroy(GetNode());
}

void VideoCoin::OnCloseClick() {
    AudioManger::getInstance().PlaySound("button3");
    eng::Destroy(GetNode());
}

void VideoCoin::Register() {
    eng::RegisterComponent<VideoCoin>("VideoCoin")
        .Field("img_bar", &VideoCoin::img_bar)
        .Field("obj_jiangli", &VideoCoin::obj_jiangli)
        .Field("btn_watch", &VideoCoin::btn_watch)
        .Method("OnVideoClick", &VideoCoin::OnVideoClick)
        .Method("OnGiftClick", &VideoCoin::OnGiftClick)
        .Method("OnCloseClick", &VideoCoin::OnCloseClick)
        .Method("HideJiangli", &VideoCoin::HideJiangli);
}

// --- VideoFixture -----------------------------------------------------------------------------

VideoFixture* VideoFixture::Open(eng::Node* parent, std::function<void()> action) {
    VideoFixture* offer = eng::InstantiatePrefab<VideoFixture>(kPrefab, parent);
    // The action is attached after the prefab is made. If that fails, the action is dropped
    // without running and the caller gets null.
    if (offer) offer->callBack = std::move(action);
    return offer;
}

void VideoFixture::Start() {
    Utils::popScale(GetNode()->FindChild("bg"), 0, Utils::WideScreenFit());
}

void VideoFixture::OnBuyClick() {
    AudioManger::getInstance().PlaySound("button");
    if (done_) return;
    // Set before the balance is checked, so a tap that only leads to the shop also uses up this
    // offer.
    done_ = true;
    SaveManager& save = SaveManager::Instance();
    WalletData& wallet = save.GetWalletData();
    if (wallet.diamond < kPrice) {
        // Always the shop here, whatever the shop switch.
        OpenShopLayer(GetNode()->Parent());
    } else {
        // Reached when the balance is at least kPrice. The deduction is saved and announced before
        // the action runs.
        wallet.diamond -= kPrice;
        save.SaveGameData();
        EventMgr::Instance().TriggerEvent(EventType::ON_DIAMOND_CHANGED);
        AnalyticsSdk::Event("design_20_buy");
        // The popup still exists while its action runs, as it is destroyed only afterwards.
        if (callBack) callBack();
    }
    eng::Destroy(GetNode());
}

void VideoFixture::OnVideoClick() {
    AudioManger::getInstance().PlaySound("button");
    if (done_) return;
    // Asking for a video does not set `done_`; buying remains possible until the reward is really
    // granted.
    SDKApiToolClass::Instance().showRewardedAds("renovation", this);
    AnalyticsSdk::Event("design_ad_click");
}

void VideoFixture::onCompleteCallBack() {
    CancelInvoke("VideoSuccess");
    Invoke("VideoSuccess", kVideoDelay, &VideoFixture::VideoSuccess);
}

void VideoFixture::VideoSuccess() {
    // If the player bought during the short delay, `done_` is already set and the action does not
    // run a second time.
    if (done_) return;
    done_ = true;
    AnalyticsSdk::Event("design_ad_get");
    if (callBack) callBack();
    eng::Destroy(GetNode());
}

void VideoFixture::OnCloseClick() {
    AudioManger::getInstance().PlaySound("button");
    eng::Destroy(GetNode());
}

void VideoFixture::Register() {
    eng::RegisterComponent<VideoFixture>("VideoFixture")
        .Method("OnBuyClick", &VideoFixture::OnBuyClick)
        .Method("OnVideoClick", &VideoFixture::OnVideoClick)
        .Method("OnCloseClick", &VideoFixture::OnCloseClick);
}
