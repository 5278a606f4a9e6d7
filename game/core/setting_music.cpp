/*
 * Checks the music setting once, in Start, and stops the scene's source if music is off; later
 * changes of the setting are not followed here.
 */
#include "game/core/setting_music.h"

#include "engine/audio/audio_source_component.h"
#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/audio_manger.h"

void SettingMusic::Start() {
    if (AudioManger::getInstance().isMusic) return;
    eng::Node* audio = eng::Node::FindGlobal("Audio");
    // A scene without the node or without a sound source simply has nothing to stop.
    auto* music = audio ? audio->GetComponent<eng::AudioSourceComponent>() : nullptr;
    if (music) music->Stop();
}

void SettingMusic::Register() {
    eng::RegisterComponent<SettingMusic>("SettingMusic");
}
