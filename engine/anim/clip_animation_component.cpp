/*
 * Ties a clip animation to prefab data, through a field setter that loads the clip set, and to the
 * app clock, whose delta moves it each update.
 */
#include "engine/anim/clip_animation_component.h"

#include "engine/app/app.h"

namespace eng {

// The animation is built afresh from the shared clips, leaving the source's current clip and
// enabled flag behind.
ClipAnimationComponent::ClipAnimationComponent(const ClipAnimationComponent& other)
    : PrefabComponent(other), clipsPath_(other.clipsPath_), clips_(other.clips_), animation_(other.clips_) {}

void ClipAnimationComponent::SetClips(const std::string& resourcePath) {
    clipsPath_ = resourcePath;
    clips_ = resourcePath.empty() ? nullptr : LoadClipSet(resourcePath);
    animation_.SetClips(clips_);
}

void ClipAnimationComponent::Update() {
    animation_.UpdateMicros(App::Current().clock().DeltaTicks());
}

void ClipAnimationComponent::Register() {
    RegisterComponent<ClipAnimationComponent>("ClipAnimation")
        .Field("clips", &ClipAnimationComponent::SetClips)
        .Method("Play", &ClipAnimationComponent::Play)
        .Method("Stop", &ClipAnimationComponent::Stop);
}

}  // namespace eng
