/*
 * Copies a source component's settings for a new instance and binds the prefab's field and method
 * names to its members.
 */
#include "engine/audio/audio_source_component.h"

namespace eng {

AudioSourceComponent::AudioSourceComponent(const AudioSourceComponent& other) : PrefabComponent(other) {
    // Goes through the setters because AudioSource cannot be copied; the voice stays with the
    // original.
    source_.SetClip(other.source_.Clip());
    source_.SetVolume(other.source_.Volume());
    source_.SetLoop(other.source_.Loop());
    source_.SetPlayOnAwake(other.source_.PlayOnAwake());
}

void AudioSourceComponent::SetClipPath(const std::string& path) {
    if (path.empty()) {
        // The typed null pointer picks the shared_ptr overload, which clears the clip without
        // calling the loader.
        source_.SetClip(std::shared_ptr<const SoundAsset>());
    } else {
        source_.SetClip(std::string_view(path));
    }
}

void AudioSourceComponent::Register() {
    RegisterComponent<AudioSourceComponent>("AudioSource")
        .Field("clip", &AudioSourceComponent::SetClipPath)
        .Field("volume", &AudioSourceComponent::SetVolume)
        .Field("loop", &AudioSourceComponent::SetLoop)
        .Field("playOnAwake", &AudioSourceComponent::SetPlayOnAwake)
        .Method("Play", &AudioSourceComponent::Play)
        .Method("Stop", &AudioSourceComponent::Stop);
}

}  // namespace eng
