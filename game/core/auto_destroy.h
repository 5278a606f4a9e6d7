#pragma once
// Destroys its object `time` seconds after the object starts; with `time` at
// 0 or below (the default is -1) the object stays. Effects add it right after
// they are made and set `time` at once.
#include "engine/scene/component.h"

class AutoDestroy : public eng::Cloneable<AutoDestroy> {
public:
    float time = -1;

    static void Register();

protected:
    void Start() override;
};
