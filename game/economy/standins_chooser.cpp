// Smallest working bodies of what the furniture chooser calls in later areas.
#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/audio_manger.h"
#include "game/core/event_mgr.h"
#include "game/core/save_manager.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/economy/video_fixture.h"

// ---- STAND-IN (owner: video offers) ------------------------------------------
// Diamonds or a video run the chooser's callBack; too few diamonds only close
// the offer (the shop comes later).
void VideoFixture::OnBuyClick() {
    // `done_` lets the offer end once: whichever comes first of buying, closing or a rewarded
    // video sets it, and the handlers that come later return here.
    if (done_) return;
    AudioManger::getInstance().PlayButtonSound();
    done_ = true;
    SaveManager& save = SaveManager::Instance();
    WalletData& wallet = save.GetWalletData();
    if (wallet.diamond < kPrice) {
        eng::Log("video offer: not enough diamonds; the shop is not here yet");
        eng::Destroy(GetNode());
        return;
    }
    wallet.diamond -= kPrice;
    save.SaveGameData();
    // Sent after the deduction, so that a listener reading the wallet finds the new balance.
    EventMgr::Instance().TriggerEvent(EventType::ON_DIAMOND_CHANGED);
    // Copied out first because `callBack` belongs to the popup, which is destroyed before the
    // action runs.
    const std::function<void()> action = callBack;
    eng::Destroy(GetNode());
    if (action) action();
}

void VideoFixture::OnVideoClick() {
    if (done_) return;
    AudioManger::getInstance().PlayButtonSound();
    // `done_` stays false while the video is asked for, so the player can still buy or close if no
    // answer comes.
    SDKApiToolClass::Instance().showRewardedAds("renovation", this);
}

void VideoFixture::OnCloseClick() {
    if (done_) return;
    AudioManger::getInstance().PlayButtonSound();
    done_ = true;
    eng::Destroy(GetNode());
}

void VideoFixture::onCompleteCallBack() {
    if (done_) return;
    // A second completion within the 0.02 s delay restarts the wait instead of queuing another
    // VideoSuccess.
    CancelInvoke("VideoSuccess");
    Invoke("VideoSuccess", 0.02f, &VideoFixture::VideoSuccess);
}

void VideoFixture::VideoSuccess() {
    // A purchase or a close made during the delay has already set `done_`; the video then grants
    // nothing more.
    if (done_) return;
    done_ = true;
    const std::function<void()> action = callBack;
    eng::Destroy(GetNode());
    if (action) action();
}

void VideoFixture::Register() {
    eng::RegisterComponent<VideoFixture>("VideoFixture")
        .Method("OnBuyClick", &VideoFixture::OnBuyClick)
        .Method("OnVideoClick", &VideoFixture::OnVideoClick)
        .Method("OnCloseClick", &VideoFixture::OnCloseClick);
}
// ---- end STAND-IN ------------------------------------------------------------
