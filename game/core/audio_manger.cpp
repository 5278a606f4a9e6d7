#include "game/core/audio_manger.h"

#include "engine/base/log.h"

AudioManger& AudioManger::getInstance() {
    static AudioManger instance;
    return instance;
}

eng::AudioSource* AudioManger::PlaySound(const std::string& soundPath, float /*volume*/) {
    eng::LogDebug("sound: " + soundPath);
    return nullptr;
}
