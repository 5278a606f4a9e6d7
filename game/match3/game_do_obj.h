#pragma once
// Hits on board objects and covers (obstacles, cages, bubbles, floors, grass, oil) and the turn upkeep of machines.
// Bound to the level controller and reading and writing its grids; its rules
// come with their own change.
class GameControl;

class GameDoObj {
public:
    explicit GameDoObj(GameControl* control) : gameControl(control) {}

    GameControl* gameControl;

    // Marks one cell for grass, unless the cell refuses it (outside the
    // board, a bubble cover, an obstacle, a live cage, a piece with rubber or
    // ice, or no playable cell).
    void SetGrassBg(int r, int c);
    // Counts down the first time bomb of colour `type`; the wait its blast
    // needs, or -1 when none went off.
    float DoTimeBomb(int type);
};
