#pragma once
// A sound source on a node ("AudioSource" in prefabs): owns one AudioSource
// on the shared `Audio()` and forwards the node's hooks to it: enabling
// plays when play-on-awake is set, disabling (or destroying) stops.
//
// Prefab fields: "clip" (a resource path, "" for none), "volume" (clamped
// to [0, 1]), "loop", "playOnAwake" (default true).
// A copy made by Instantiate has the same clip and settings and plays
// nothing until its own hooks say so.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/prefab/prefab_component.h"

namespace eng {

class AudioSourceComponent : public PrefabComponent<AudioSourceComponent> {
public:
    AudioSourceComponent() = default;
    AudioSourceComponent(const AudioSourceComponent& other);

    AudioSource& Source() { return source_; }
    const AudioSource& Source() const { return source_; }

    // "" clears the clip; a missing clip is logged by the loader and leaves none.
    void SetClipPath(const std::string& path);
    void SetVolume(float volume) { source_.SetVolume(volume); }
    void SetLoop(bool loop) { source_.SetLoop(loop); }
    void SetPlayOnAwake(bool playOnAwake) { source_.SetPlayOnAwake(playOnAwake); }

    void Play() { source_.Play(); }
    void Pause() { source_.Pause(); }
    void UnPause() { source_.UnPause(); }
    void Stop() { source_.Stop(); }
    bool IsPlaying() const { return source_.IsPlaying(); }

    static void Register();

protected:
    void OnEnable() override { source_.OnEnable(); }
    void OnDisable() override { source_.OnDisable(); }

private:
    AudioSource source_;
};

}  // namespace eng
