#pragma once
#include <vector>

// Hits on the board objects (cages, floors, covers, obstacles, ice, rubber,
// non-colour pieces, grass), ducks, oil, the time bombs and the turn upkeep of
// machines. A helper of the level controller: it holds no state and works on
// the controller's grids.
class BaseBox;
class GameControl;

class GameDoObj {
public:
    explicit GameDoObj(GameControl* control) : gameControl(control) {}

    GameControl* gameControl = nullptr;

    // --- used by the match rules ---
    // Marks one cell for grass, unless the cell refuses it (outside the
    // board, a bubble cover, an obstacle, a live cage, a piece with rubber or
    // ice, or no playable cell).
    void SetGrassBg(int r, int c);
    // Counts down the first time bomb of colour `type`; the wait its blast
    // needs, or -1 when none went off (turn_upkeep.cpp).
    float DoTimeBomb(int type);

    // Redraws the grass outline from GrassBg_Arr, or the oil outline from OilBg_Arr.
    void JihuoBorad();
    void JihuoOilBorad();

    // --- used by the swap, clear and refill (game_do_obj.cpp) ---
    // This pass's hits on cages, floors and oil, obstacles and covers, pieces
    // with ice or rubber or of the kinds that take hits, and grass.
    void DoCage();
    void DoFloor();
    void DoObstacle();
    void DoIce();
    void DoGrass();
    // Ducks on duck exits leave; true when any left (a refill follows 0.2 s later).
    bool DoDuck();
    // Sets the oil goal to the number of oil cells left.
    void DoOil();
    // Every flowerpot goes once none is above level 1.
    void DoFlowerpot();

    // The hits on one cell, called by the scans above.
    void ClearCage(int r, int c);
    void ClearFloor(int r, int c);
    void ClearPaoPao(int r, int c);
    void ClearObstacle(int r, int c);
    void ClearIce(int r, int c);
    void ClearRubber(int r, int c);

    // --- machines and turn upkeep (turn_upkeep.cpp) ---
    // A bubble machine at full charge, hit at (r, c), shoots its bubbles.
    void DoBubbleMachine(int r, int c);
    // A gift box removed at (r, c) throws a special onto a plain piece.
    void JumpSpecial(int r, int c);
    // Every 2 x 2 obstacle can take a hit again.
    void SetBigObjCan();
    // Oil spreads by one cell; clears isExtendOil.
    void ExtendOil();
    // Jewelry not hit this turn grows back.
    void ResetJewelry();
    // One piece around the ice machines freezes, unless the move breaks ice
    // next to any of them.
    void DoIceMachine();
    // True when the 3 x 3 square around (r, c) holds an iced piece marked for clearing.
    bool CheckCanNotMakeIce(int r, int c);
    // Adds every piece of the 3 x 3 square around (r, c) that may freeze.
    void AddMachinceRoundBox(int r, int c, std::vector<BaseBox*>& boxList);
    // Whether oil may spread onto (r, c).
    bool CheckCanExtendOil(int r, int c);
};
