/*
 * Turns requests to play, pause and stop one clip into calls on the audio system's current
 * backend. The settings live in the source: they are handed over when a voice starts and pushed at
 * once to a voice that is still live. Calls that need the voice get it from LiveVoice, which
 * compares the generation saved by Play with the system's, so an id from a replaced backend does
 * not reach the new one.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/res/resources.h"

namespace eng {

float ClampVolume(float volume) {
    // std::clamp would let NaN through, since comparisons with it are false.
    if (std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

AudioSource::AudioSource(AudioSystem& system) : system_(system) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<const SoundAsset> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

bool AudioSource::SetClip(std::string_view resourcePath) {
    SetClip(Res().LoadSound(resourcePath));
    return clip_ != nullptr;
}

void AudioSource::SetVolume(float volume) {
    volume_ = ClampVolume(volume);
    if (const VoiceId voice = LiveVoice()) system_.Backend().SetVolume(voice, volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (const VoiceId voice = LiveVoice()) system_.Backend().SetLoop(voice, loop_);
}

VoiceId AudioSource::LiveVoice() const {
    // Backends may number their voices from 1 again, so an old id could name another source's
    // voice in a new backend.
    return voiceGeneration_ == system_.Generation() ? voice_ : kNoVoice;
}

void AudioSource::Play() {
    AudioBackend& backend = system_.Backend();
    if (const VoiceId voice = LiveVoice(); voice != kNoVoice && backend.IsPaused(voice)) {
        backend.Resume(voice);
        return;
    }
    // Ends a voice that still sounds, so the source never holds two. If Start then gives kNoVoice,
    // the source simply reads as stopped.
    Stop();
    if (!clip_) return;
    voice_ = backend.Start(*clip_, volume_, loop_);
    voiceGeneration_ = system_.Generation();
}

void AudioSource::Pause() {
    if (const VoiceId voice = LiveVoice(); voice != kNoVoice && system_.Backend().IsPlaying(voice)) {
        system_.Backend().Pause(voice);
    }
}

void AudioSource::UnPause() {
    if (const VoiceId voice = LiveVoice(); voice != kNoVoice && system_.Backend().IsPaused(voice)) {
        system_.Backend().Resume(voice);
    }
}

void AudioSource::Stop() {
    if (const VoiceId voice = LiveVoice()) system_.Backend().Stop(voice);
    voice_ = kNoVoice;
}

bool AudioSource::IsPlaying() const {
    const VoiceId voice = LiveVoice();
    return voice != kNoVoice && system_.Backend().IsPlaying(voice);
}

bool AudioSource::IsPaused() const {
    const VoiceId voice = LiveVoice();
    return voice != kNoVoice && system_.Backend().IsPaused(voice);
}

double AudioSource::Time() const {
    const VoiceId voice = LiveVoice();
    return voice != kNoVoice ? system_.Backend().Position(voice) : 0.0;
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

}  // namespace eng
