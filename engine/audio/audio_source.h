#pragma once
// A sound source: one clip, a volume, a loop flag, and play / pause / stop.
//
// Playing is done by the backend of an AudioSystem (the shared `Audio()`
// unless another is given); the source keeps its settings and the id of the
// voice it started. A component that puts a source on a node owns one of
// these and forwards its enable and disable hooks to OnEnable / OnDisable.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/res/assets.h"

namespace eng {

class AudioSource {
public:
    explicit AudioSource(AudioSystem& system = Audio());
    ~AudioSource();  // stops its voice
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // The clip. Changing it stops what is playing. A null clip plays nothing.
    void SetClip(std::shared_ptr<const SoundAsset> clip);
    // Loads the clip by resource path ("Audios/button"). A missing clip is
    // logged by the loader and leaves the source without one; false then.
    bool SetClip(std::string_view resourcePath);
    const std::shared_ptr<const SoundAsset>& Clip() const { return clip_; }

    // Clamped to [0, 1] (NaN counts as 0); applies at once to a playing voice.
    void SetVolume(float volume);
    float Volume() const { return volume_; }

    // Applies at once to a playing voice on the null backend; the mixer
    // takes a change of loop from the next Play.
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }

    // Whether OnEnable starts the clip. On by default; the sound player
    // turns it off for its pooled sources.
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    bool PlayOnAwake() const { return playOnAwake_; }

    // Play: a paused source goes on where it stopped; otherwise the clip
    // starts from its beginning (again, when it is already playing).
    void Play();
    // Pause holds the position; UnPause resumes only a paused source.
    void Pause();
    void UnPause();
    // Stop ends the voice; the next Play starts from the beginning.
    void Stop();

    // True while the clip sounds: not paused, not stopped, not at its end.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip (0 when stopped), wrapped when looping.
    double Time() const;

    // Component hooks: enabling plays when PlayOnAwake is set, disabling stops.
    void OnEnable();
    void OnDisable() { Stop(); }

private:
    // The voice, when it still belongs to the current backend.
    VoiceId LiveVoice() const;

    AudioSystem& system_;
    std::shared_ptr<const SoundAsset> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    VoiceId voice_ = kNoVoice;
    std::uint64_t voiceGeneration_ = 0;
};

// The volume a source keeps: [0, 1], NaN as 0.
float ClampVolume(float volume);

}  // namespace eng
