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

    // --- used by the swap, clear and refill (stand-ins in standins_refill.cpp
    // until the hits land) ---
    // This pass's hits on cages, floors and oil, obstacles and covers, pieces
    // with ice or rubber or of the kinds that take hits, and grass.
    void DoCage();
    void DoFloor();
    void DoObstacle();
    void DoIce();
    void DoGrass();
    // Ducks on duck exits leave; true when any left (a refill follows 0.2 s later).
    bool DoDuck();
    // Every 2 x 2 obstacle can take a hit again.
    void SetBigObjCan();
    // Oil spreads by one cell; clears isExtendOil.
    void ExtendOil();
    // Jewelry not hit this turn grows back.
    void ResetJewelry();
    // Every ice machine freezes a piece.
    void DoIceMachine();
};
