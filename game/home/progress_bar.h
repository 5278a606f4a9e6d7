#pragma once
// The room's progress bar; the transient copy "Prefabs/TopBar_Progress" is made
// after a purchase's variant is confirmed and started with Next. It ends by
// raising SET_PROGRESS, or REWARD_GIFTBOX when a gift box is reached.
// STAND-IN (owner: the progress bar): defined in standins_rooms.cpp.
#include "engine/scene/component.h"

class ProgressBar : public eng::Cloneable<ProgressBar> {
public:
    static constexpr const char* kTransientPrefab = "Prefabs/TopBar_Progress";
    static constexpr float kStandInSeconds = 1.5f;

    void Next();

    static void Register();
};
