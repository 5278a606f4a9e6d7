#pragma once
// What plays the sound. A backend starts "voices" (one playing clip each)
// and answers for them by id; sources never see the device.
#include <cstdint>
#include <string_view>

#include "engine/base/micros.h"
#include "engine/res/assets.h"

namespace eng {

using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // "null" or "sdl_mixer"; for logs and tests.
    virtual std::string_view Name() const = 0;

    // Starts `clip` from its beginning. Gives kNoVoice when the clip cannot
    // be played (a file the device cannot decode, for instance; logged once).
    // `volume` is already in [0, 1].
    virtual VoiceId Start(const SoundAsset& clip, float volume, bool loop) = 0;

    // Unknown or finished voices are ignored by every call below.
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;

    // Sounding now: started, not paused, not finished, not stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Seconds into the clip (0 for an unknown voice).
    virtual double Position(VoiceId voice) const = 0;

    // One frame step; the null backend's voices play by it.
    virtual void Advance(Micros step) = 0;

    // Voices started and not yet finished or stopped (paused ones count).
    virtual std::size_t LiveVoices() const = 0;
};

}  // namespace eng
