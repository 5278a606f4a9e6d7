#pragma once
// The win-streak reward tip (template "Prefabs/LianshengTip"): pops in when
// it is made and plays the animation of the streak's step, or hides itself
// when the streak gives nothing. Its opener shrinks it away.
#include "engine/anim/skeleton_animation_component.h"
#include "engine/prefab/prefab_component.h"
#include "engine/scene/object.h"

class LianShengTip : public eng::PrefabComponent<LianShengTip> {
public:
    // Clips "animation1_1", "animation2_1" and "animation3_1", for a count of 1, 2 and 3 or more.
    eng::Handle<eng::SkeletonAnimationComponent> jiangliAni;

    // The clip a streak count plays; empty when the count gives no reward.
    static const char* ClipFor(int winCount);

    static void Register();

protected:
    void Awake() override;
};
