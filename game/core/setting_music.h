#pragma once
// Keeps a scene's music silent when the player has switched music off: when
// its object starts it stops the sound source of the scene's object "Audio",
// which otherwise plays its music from the moment the scene is built.
#include "engine/scene/component.h"

class SettingMusic : public eng::Cloneable<SettingMusic> {
public:
    static void Register();

protected:
    void Start() override;
};
