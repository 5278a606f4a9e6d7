/*
 * Shows a gift box, then after a delay replaces it with a burst and a reward popup. Init stores
 * the kind of box and schedules OnReward, which looks up the contents, opens RewardLayer with them
 * and destroys this popup.
 */
#include "game/economy/gift_reward.h"

#include "engine/anim/skeleton_animation_component.h"
#include "engine/base/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "game/core/audio_manger.h"
#include "game/core/auto_destroy.h"
#include "game/core/event_mgr.h"
#include "game/core/utils.h"
#include "game/economy/reward_layer.h"

// Maps reward keys to amounts. Key 9 is diamonds, so kinds 1 and 3 hold 50 of them and kind 2
// holds none.
RewardDict GiftReward::Contents(int type) {
    RewardDict dict;
    switch (type) {
        case 1:
            dict.Set(8, 0.5f);
            dict.Set(6, 1);
            dict.Set(9, 50);
            break;
        case 2:
            dict.Set(3, 1);
            dict.Set(8, 0.5f);
            break;
        case 3:
            dict.Set(9, 50);
            dict.Set(8, 0.5f);
            break;
        default: break;
    }
    return dict;
}

void GiftReward::Awake() {
    const float s = Utils::WideScreenFit();
    if (s == 1.0f) return;
    for (const char* name : {"title", "giftBox"}) {
        if (eng::Node* child = GetNode()->FindChild(name)) child->SetLocalScale({s, s, 1});
    }
}

void GiftReward::Init(int type) {
    rewardType = type;
    // Kind 2 starts no jump animation here but still waits the full delay.
    if (type != 2) {
        eng::Node* box = GetNode()->FindChild("giftBox");
        if (auto* anim = box ? box->GetComponent<eng::SkeletonAnimationComponent>() : nullptr) {
            anim->Player().SetAnimation(0, "boxJump_3", false);
        }
    }
    // A repeated Init restarts the wait instead of leaving two calls pending.
    CancelInvoke("OnReward");
    Invoke("OnReward", kJumpSeconds, &GiftReward::OnReward);
}

void GiftReward::OnReward() {
    if (rewarded_) return;
    rewarded_ = true;
    eng::Node* self = GetNode();
    eng::Node* parent = self->Parent();
    // The burst goes one level above the reward popup if there is such a node, else beside it.
    eng::Node* burstParent = parent && parent->Parent() ? parent->Parent() : parent;
    if (eng::Node* burst = eng::InstantiatePrefab("Prefabs/giftBox", burstParent)) {
        burst->SetLocalScale({1, 1, 1});
        burst->AddComponent<AutoDestroy>()->time = 1.0f;
    }
    PlayEffect("ui_gift_showup");
    // The callback captures nothing, so it does not depend on this popup, which is destroyed next.
    RewardLayer::Open(parent, Contents(rewardType), [] { EventMgr::Instance().TriggerEvent(EventType::SET_PROGRESS); });
    eng::Destroy(self);
}

void GiftReward::Register() {
    eng::RegisterComponent<GiftReward>("GiftReward")
        .Field("rewardType", &GiftReward::rewardType)
        .Field("canClick", &GiftReward::canClick)
        .Method("OnReward", &GiftReward::OnReward);
}
