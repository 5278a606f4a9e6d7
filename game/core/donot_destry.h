#pragma once
// Keeps its object across scene loads, from the object's start on.
#include "engine/scene/component.h"

class DonotDestry : public eng::Cloneable<DonotDestry> {
public:
    static void Register();

protected:
    void Start() override;
};
