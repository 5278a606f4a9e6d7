#pragma once
// The board's visual effects (bursts, beams, rings), the goal icons' flights
// to their counters and the win coins. Bound to the level controller; the
// effects come with their own change.
#include "engine/scene/node.h"
#include "engine/scene/object.h"

class GameControl;

class GameAction {
public:
    // Takes the controller's m_actionRoot as the parent of its effects.
    explicit GameAction(GameControl* control);

    GameControl* gameControl;
    eng::Handle<eng::Node> m_actionRoot;
    bool numAction = false;  // a time-bomb glow is playing
};
