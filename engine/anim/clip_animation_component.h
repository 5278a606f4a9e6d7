#pragma once
// The clip animation of a screen object on a node ("ClipAnimation" in
// prefabs): owns one ClipAnimation. Enabling and disabling the component
// enables and disables the animation (a disabled one holds its clip where
// it is); its Update advances the clip by the frame's scaled time.
//
// Prefab field: "clips", the resource path of the clip data
// ("m3game/box/box" reads "m3game/box/box.anim.json"; see engine/anim/README.md).
// A copy made by Instantiate has the same clip data and plays nothing yet.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/clip_animation.h"
#include "engine/prefab/prefab_component.h"

namespace eng {

class ClipAnimationComponent : public PrefabComponent<ClipAnimationComponent> {
public:
    ClipAnimationComponent() = default;
    ClipAnimationComponent(const ClipAnimationComponent& other);

    void SetClips(const std::string& resourcePath);
    const std::string& ClipsPath() const { return clipsPath_; }

    // Starts `name` from its beginning (it moves only while the component is enabled).
    void Play(const std::string& name) { animation_.Play(name); }
    void Stop() { animation_.Stop(); }
    bool IsPlaying() const { return animation_.IsPlaying(); }
    bool IsPlaying(std::string_view name) const { return animation_.IsPlaying(name); }
    std::string_view CurrentClip() const { return animation_.CurrentClip(); }
    double Time() const { return animation_.Time(); }

    ClipAnimation& Animation() { return animation_; }
    const ClipAnimation& Animation() const { return animation_; }

    static void Register();

protected:
    void OnEnable() override { animation_.OnEnable(); }
    void OnDisable() override { animation_.OnDisable(); }
    void Update() override;

private:
    std::string clipsPath_;
    std::shared_ptr<const ClipSet> clips_;
    ClipAnimation animation_;
};

}  // namespace eng
