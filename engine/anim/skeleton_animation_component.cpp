/*
 * Puts a clip player on a node: prefab fields supply the clip set and the starting clip, Awake
 * starts that clip, and each update feeds the app clock's delta to the player.
 */
#include "engine/anim/skeleton_animation_component.h"

#include "engine/app/app.h"

namespace eng {

SkeletonAnimationComponent::SkeletonAnimationComponent(const SkeletonAnimationComponent& other)
    : PrefabComponent(other),
      animation(other.animation),
      clipsPath_(other.clipsPath_),
      clips_(other.clips_),
      player_(other.clips_) {}

void SkeletonAnimationComponent::SetClips(const std::string& resourcePath) {
    clipsPath_ = resourcePath;
    clips_ = resourcePath.empty() ? nullptr : LoadClipSet(resourcePath);
    player_.SetClips(clips_);
}

void SkeletonAnimationComponent::Awake() {
    // The clips must be set by now, since the player reads the clip's length here and keeps it.
    if (!animation.empty()) player_.SetAnimation(0, animation, true);
}

void SkeletonAnimationComponent::Update() {
    player_.UpdateMicros(App::Current().clock().DeltaTicks());
}

void SkeletonAnimationComponent::Register() {
    RegisterComponent<SkeletonAnimationComponent>("SkeletonAnimation")
        .Field("clips", &SkeletonAnimationComponent::SetClips)
        .Field("animation", &SkeletonAnimationComponent::animation);
}

}  // namespace eng
