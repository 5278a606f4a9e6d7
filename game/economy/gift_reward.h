#pragma once
// The gift box popup (template "Prefabs/GiftReward"): the box jumps for 2 s,
// then bursts and hands its contents to the reward popup, which grants and
// saves them. When the reward popup is tapped away, SET_PROGRESS tells the
// main screen to redraw its progress bar.
#include "engine/prefab/prefab_component.h"
#include "game/economy/reward_config.h"

class GiftReward : public eng::PrefabComponent<GiftReward> {
public:
    static constexpr const char* kPrefab = "Prefabs/GiftReward";
    static constexpr float kJumpSeconds = 2.0f;

    int rewardType = 0;  // 1 the full box, 2 the half box, 3 the fifth free-diamond video
    bool canClick = false;

    // The contents of a kind of box; empty for an unknown kind.
    static RewardDict Contents(int type);

    // Called by the opener right after it makes the popup.
    void Init(int type);
    // The burst and the hand-over to the reward popup; runs once.
    void OnReward();

    static void Register();

protected:
    void Awake() override;

private:
    bool rewarded_ = false;
};
