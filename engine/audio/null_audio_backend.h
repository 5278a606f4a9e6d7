#pragma once
// A backend with no device: a voice "plays" for its clip's length in
// simulated time, advanced only by Advance(). A looping voice plays until it
// is stopped. Used by tests, headless runs and when no device opens.
#include <map>

#include "engine/audio/audio_backend.h"

namespace eng {

class NullAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "null"; }

    VoiceId Start(const SoundAsset& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;

    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;
    double Position(VoiceId voice) const override;

    void Advance(Micros step) override;
    std::size_t LiveVoices() const override { return voices_.size(); }

    // The volume a voice plays at (tests check what a source passed down).
    float VolumeOf(VoiceId voice) const;

private:
    struct Voice {
        Micros length = 0;
        Micros position = 0;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
    };
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace eng
