/*
 * Refills lives for diamonds or adds one for a video, then closes. A purchase is settled within
 * OnBuyLifeClick, while a video runs from OnVideoClick through onCompleteCallBack to VideoSuccess.
 * Close sets done_, which every one of these steps checks first.
 */
#include "game/economy/life_layer.h"

#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/analytics_sdk.h"
#include "game/core/audio_manger.h"
#include "game/core/event_mgr.h"
#include "game/core/life_mgr.h"
#include "game/core/save_manager.h"
#include "game/core/utils.h"
#include "game/economy/diamond_shortfall.h"
#include "game/economy/reward_config.h"

void LifeLayer::Start() {
    eng::Node* self = GetNode();
    eng::Node* bg = self->FindChild("bg");
    eng::Node* play = self->Find("bg/play");
    eng::Node* video = self->Find("bg/video");
    Utils::popScale(bg, 0, Utils::WideScreenFit());
    Utils::popScale(play, 0.2f, 1);
    if (SDKApiToolClass::Instance().isShowRewardedAdSwitch()) {
        Utils::popScale(video, 0.3f, 1);
    } else {
        if (video) video->SetActive(false);
        if (play) {
            eng::Vec3 p = play->LocalPosition();
            play->SetLocalPosition({0, p.y, p.z});
        }
    }
}

void LifeLayer::Close() {
    // Set along with the destruction, so a late tap or video answer cannot grant anything more.
    done_ = true;
    eng::Destroy(GetNode());
}

void LifeLayer::OnBuyLifeClick() {
    if (done_) return;
    AudioManger::getInstance().PlayButtonSound();
    SaveManager& save = SaveManager::Instance();
    WalletData& wallet = save.GetWalletData();
    // Exactly 100 is enough and leaves 0; with 99 the shortfall target is opened and this popup
    // closes.
    if (wallet.diamond < kRefillPrice) {
        OpenDiamondShortfall(GetNode()->Parent());
        Close();
        return;
    }
    wallet.diamond -= kRefillPrice;
    // Set, not added: the result is Max_Life whatever the count was before.
    wallet.energy = LifeMgr::Max_Life;
    save.SaveGameData();
    RewardDict lives;
    // Lives travel under the key named Gold, here and in VideoSuccess.
    lives.Set(static_cast<int>(RewardType::Gold), static_cast<float>(LifeMgr::Max_Life));
    // Closed before the events, so a listener that reaches back into this popup finds done_ set.
    Close();
    EventMgr::Instance().TriggerEvent(EventType::ON_GET_REWARD, lives);
    EventMgr::Instance().TriggerEvent(EventType::ON_DIAMOND_CHANGED);
}

void LifeLayer::OnVideoClick() {
    if (done_) return;
    AudioManger::getInstance().PlayButtonSound();
    SDKApiToolClass::Instance().showRewardedAds("strength", this);
    AnalyticsSdk::Event("life_ad_click");
}

void LifeLayer::OnCloseClick() {
    if (done_) return;
    AudioManger::getInstance().PlaySound("button3");
    Close();
}

void LifeLayer::onCompleteCallBack() {
    if (done_) return;
    // A second answer within the delay replaces the pending call instead of adding another.
    CancelInvoke("VideoSuccess");
    Invoke("VideoSuccess", kVideoDelay, &LifeLayer::VideoSuccess);
}

void LifeLayer::VideoSuccess() {
    if (done_) return;
    AnalyticsSdk::Event("life_ad_get");
    RewardDict life;
    life.Set(static_cast<int>(RewardType::Gold), 1);
    Close();
    EventMgr::Instance().TriggerEvent(EventType::ON_GET_REWARD, life);
    // A listener that runs during the event above still reads the count without this life.
    SaveManager::Instance().GetWalletData().energy += 1;
}

void LifeLayer::Register() {
    eng::RegisterComponent<LifeLayer>("LifeLayer")
        .Method("OnBuyLifeClick", &LifeLayer::OnBuyLifeClick)
        .Method("OnVideoClick", &LifeLayer::OnVideoClick)
        .Method("OnCloseClick", &LifeLayer::OnCloseClick);
}
