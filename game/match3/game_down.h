#pragma once
// Gravity and refill of the level board: pieces fall, slide around blockers, pass teleports and spawn at the top.
// Bound to the level controller and reading and writing its grids; its rules
// come with their own change.
class GameControl;

class GameDown {
public:
    explicit GameDown(GameControl* control) : gameControl(control) {}

    GameControl* gameControl;
};
