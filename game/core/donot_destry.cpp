/*
 * Asks the engine, at the component's start, to keep the node across scenes.
 */
#include "game/core/donot_destry.h"

#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"

void DonotDestry::Start() {
    eng::DontDestroyOnLoad(GetNode());
}

void DonotDestry::Register() {
    eng::RegisterComponent<DonotDestry>("DonotDestry");
}
