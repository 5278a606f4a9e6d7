#pragma once
// The skeletal animation of a screen object ("SkeletonAnimation" in
// prefabs): owns one ClipPlayer, advanced by the frame's scaled time, so
// that code can set or queue named clips on its tracks
// (`SetAnimation(0, "doubleRocket", false)`) and rely on their lengths.
//
// Prefab fields: "clips", the resource path of the clip data
// ("Prefabs/m3game/effect/effects/bombcol" reads
// "Prefabs/m3game/effect/effects/bombcol.anim.json"; see engine/anim/README.md),
// and "animation", a clip started looped on track 0 when the object wakes
// ("" for none). A copy made by Instantiate has the same clip data and
// starts from the beginning.
#include <memory>
#include <string>

#include "engine/anim/clip_player.h"
#include "engine/anim/clip_set.h"
#include "engine/prefab/prefab_component.h"

namespace eng {

class SkeletonAnimationComponent : public PrefabComponent<SkeletonAnimationComponent> {
public:
    SkeletonAnimationComponent() = default;
    SkeletonAnimationComponent(const SkeletonAnimationComponent& other);

    void SetClips(const std::string& resourcePath);
    const std::string& ClipsPath() const { return clipsPath_; }

    ClipPlayer& Player() { return player_; }
    const ClipPlayer& Player() const { return player_; }

    std::string animation;  // started looped on track 0 when the object wakes

    static void Register();

protected:
    void Awake() override;
    void Update() override;

private:
    std::string clipsPath_;
    std::shared_ptr<const ClipSet> clips_;
    ClipPlayer player_;
};

}  // namespace eng
