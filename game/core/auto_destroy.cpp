/*
 * Schedules the object's destruction from Start, which reads the delay once; changing it later has
 * no effect.
 */
#include "game/core/auto_destroy.h"

#include "engine/prefab/component_registry.h"
#include "engine/scene/node.h"

void AutoDestroy::Start() {
    if (time <= 0) return;
    Invoke("AutoDestroy", time, [this] { eng::Destroy(GetNode()); });
}

void AutoDestroy::Register() {
    eng::RegisterComponent<AutoDestroy>("AutoDestroy").Field("time", &AutoDestroy::time);
}
