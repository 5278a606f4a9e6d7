#pragma once
// The in-level tutorial scripts. Bound to the level controller; the scripts
// come with their own change.
#include "engine/base/vec.h"

class GameControl;

class GameGuide {
public:
    explicit GameGuide(GameControl* control) : gameControl(control) {}

    // Shows the next step of the level's script; true when a step is up.
    // First version: no level has a script yet, so it shows nothing.
    bool ShowGuide() { return false; }
    // Takes the current step's overlay down (a stand-in in standins_refill.cpp
    // until the tutorial lands).
    void HideGuide();
    // A point given for the reference canvas, corrected for the screen's width
    // (a stand-in in standins_specials.cpp until the tutorial lands).
    eng::Vec3 GetActualPoint(eng::Vec2 pos) const;

    GameControl* gameControl;
};
