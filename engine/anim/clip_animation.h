#pragma once
// The clip animation of a screen object (a piece's picture, a lock marker):
// it can be enabled or disabled and plays one named clip at a time, looped
// when the clip data says so. While disabled the clip holds where it is;
// enabling it again lets it run on. A component that puts this on a node
// owns one and forwards enable, disable and the frame update.
// Main thread only.
#include <memory>
#include <string_view>

#include "engine/anim/clip_player.h"
#include "engine/anim/clip_set.h"

namespace eng {

class ClipAnimation {
public:
    explicit ClipAnimation(std::shared_ptr<const ClipSet> clips = nullptr) : player_(std::move(clips)) {}

    void SetClips(std::shared_ptr<const ClipSet> clips) { player_.SetClips(std::move(clips)); }
    const ClipSet& Clips() const { return player_.Clips(); }

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }

    // Starts `name` from its beginning, replacing the clip that plays.
    void Play(std::string_view name) { player_.SetAnimation(0, name, player_.Clips().Get(name).loop); }
    void Stop() { player_.ClearTrack(0); }

    // A clip is current and has not reached its end (a looped one never does).
    bool IsPlaying() const { return !player_.CurrentName(0).empty() && !player_.IsComplete(0); }
    bool IsPlaying(std::string_view name) const { return IsPlaying() && player_.CurrentName(0) == name; }
    std::string_view CurrentClip() const { return player_.CurrentName(0); }
    double Time() const { return player_.TrackTime(0); }

    // The frame step; the clip only moves while the animation is enabled.
    void Update(float dtSeconds) { UpdateMicros(SecondsToMicros(dtSeconds)); }
    void UpdateMicros(Micros step) {
        if (enabled_) player_.UpdateMicros(step);
    }

    // Component hooks.
    void OnEnable() { SetEnabled(true); }
    void OnDisable() { SetEnabled(false); }

private:
    ClipPlayer player_;
    bool enabled_ = true;
};

}  // namespace eng
