#pragma once
// Hits on board objects and covers (obstacles, cages, bubbles, floors, grass, oil) and the turn upkeep of machines.
// Bound to the level controller and reading and writing its grids; its rules
// come with their own change.
class GameControl;

class GameDoObj {
public:
    explicit GameDoObj(GameControl* control) : gameControl(control) {}

    GameControl* gameControl;
};
