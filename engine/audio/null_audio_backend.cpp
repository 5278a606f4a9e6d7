/*
 * Simulates voices as entries in a map: Start adds one, Advance moves its position, and Stop or
 * reaching the end erases it. A voice lives exactly as long as its entry, so with a finished or
 * unknown id the setters do nothing and the queries give false or 0.
 */
#include "engine/audio/null_audio_backend.h"

namespace eng {

VoiceId NullAudioBackend::Start(const SoundAsset& clip, float volume, bool loop) {
    // Ids are not reused, so a source holding a finished id cannot touch a later voice.
    const VoiceId id = nextId_++;
    voices_[id] = Voice{SecondsToMicros(clip.length), 0, volume, loop, false};
    return id;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = true;
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (Voice* v = Find(voice)) v->paused = false;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused;
}

bool NullAudioBackend::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->paused;
}

double NullAudioBackend::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? MicrosToSeconds(v->position) : 0.0;
}

float NullAudioBackend::VolumeOf(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

void NullAudioBackend::Advance(Micros step) {
    if (step < 0) step = 0;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) {
            v.position += step;
            // With length 1,000,000 and position 900,000, a step of 300,000 wraps a looping voice
            // to 200,000 and ends any other. A voice of no length that does not loop ends at the
            // first step, even a step of 0.
            if (v.loop) {
                // A looping voice of no length stays at its start, still playing.
                v.position = v.length > 0 ? v.position % v.length : 0;
            } else if (v.position >= v.length) {
                // erase returns the following entry, so the increment below must be skipped.
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

}  // namespace eng
