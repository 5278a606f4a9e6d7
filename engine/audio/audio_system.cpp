/*
 * Owns the one backend and counts its replacements; the count starts at 1, so the 0 of a source
 * that has never played does not match.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/null_audio_backend.h"

namespace eng {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

// Delegates first, so SetBackend always finds a backend to replace.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : AudioSystem() {
    SetBackend(std::move(backend));
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Close the old device before a new one opens.
    backend_.reset();
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    ++generation_;
}

AudioSystem& Audio() {
    static AudioSystem system;
    return system;
}

}  // namespace eng
