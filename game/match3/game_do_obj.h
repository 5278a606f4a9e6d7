#pragma once
// Hits on the board objects (cages, floors, covers, obstacles, ice, rubber,
// non-colour pieces, grass), ducks, oil and the time bombs. A helper of the
// level controller: it holds no state and works on the controller's grids.
class GameControl;

class GameDoObj {
public:
    explicit GameDoObj(GameControl* control) : gameControl(control) {}

    GameControl* gameControl = nullptr;

    // Marks one cell for grass, unless the cell refuses it (outside the
    // board, a bubble cover, an obstacle, a live cage, a piece with rubber or
    // ice, or no playable cell).
    void SetGrassBg(int r, int c);
    // Counts down the first time bomb of colour `type`; the wait its blast
    // needs, or -1 when none went off.
    float DoTimeBomb(int type);
};
