#pragma once
// Clear marking, the specials and their combinations, and the flying pieces.
// Bound to the level controller; holds no state of its own and works on the
// controller's grids. Most of its work runs in tween callbacks: a special
// goes off 0.1 s after the clear pass that found it, and that pass waits for
// what DoSpecial returns before the next one.
//
//   game_clear.cpp   marking, DoSpecial and the single blasts
//   fly_targets.cpp  the fly, its target choice and the energy fly
//   special_combos.cpp  the combinations of two swapped specials
#include <vector>

#include "engine/base/vec.h"
#include "game/match3/match3_types.h"

class BaseBox;
class GameControl;

class GameClear {
public:
    explicit GameClear(GameControl* control) : gameControl(control) {}

    // Marks one cell for the current clear cycle; `level` is the distance from
    // the origin of a line blast (0 for every other caller). The first mark
    // of a cycle wins; an obstacle, cover or non-colour piece takes a hit mark.
    void MarkAvail(int r, int c, int level);
    // Sets off the specials and balloons marked for clearing; the wait the
    // next pass needs, -1 when nothing went off.
    float DoSpecial();
    // Plays the combination of two swapped specials (or a colour special with
    // a coloured piece); false when the swap is no combination.
    bool MatchSuper(BaseBox* box1, BaseBox* box2);

    // --- single blasts ---
    // The row (column) through (r, c), each side ending at the first uncovered
    // jelly; with `action` the line effect is shown.
    void MatchRow(int r, int c, bool action);
    void MatchCol(int r, int c, bool action);
    // The 5 x 5 square around (r, c) without its corners.
    void MatchArea(int r, int c);
    // Every piece that counts as the same as `type` and `kind`; the wait its
    // trails need (0.8 + 0.06 s per piece hit).
    float MatchColor(int r, int c, int type, int kind);
    // The eight neighbours of a bursting balloon.
    void MatchQiqiu(int r, int c);
    // Row and column through (r, c), 0.1 s later (cross tool, grass bag, time bomb).
    void MatchColRowBag(int r, int c);
    // The colour a colour special takes: that of a plain piece drawn at random.
    int GetColorType();
    // The wait of a colour blast on `type` and `kind` over the board as it is now.
    float MatchColorTime(int type, int kind);

    // --- combinations (at box1's cell unless said) ---
    // Colour with colour: the whole board.
    void MatchAll(int r, int c);
    // Colour with a line, area or fly special, from the colour special's cell:
    // every piece of a drawn colour turns into such a special and is set off by
    // a clear pass of its own. -1 when a piece was found, else 1 (the wait
    // before the swap's one pass).
    float MatchColorCol(int r, int c);
    float MatchColorArea(int r, int c);
    float MatchColorFly(int r, int c);
    // Fly with fly: the 3 x 3 square and three plain flies.
    void FlyFly(int r, int c);
    // Area with area: the 7 x 7 square without its corners.
    void MatchBombBomb(int r, int c);
    // Area with a line special: three rows and three columns, 0.6 s later.
    void MatchBombCol(int r, int c);
    // Line with line: the row and the column, 0.6 s later.
    void MatchColRow(int r, int c, bool flag);

    // --- flies ---
    // Launches a fly from (r, c): its neighbours are marked at once, and 0.1 s
    // later it takes off for a cell of an open goal. `eff` is what it carries:
    // 0 nothing (it clears its landing cell), 5 a row, 6 a column, 7 an area.
    void MatchFly(int r, int c, int eff);
    // The target cell of a fly; grass goals count only when `hasGrass`.
    eng::Vec2 SearchTarget(bool hasGrass);
    // The candidate cells for one goal type; 0 gives every playable cell.
    std::vector<eng::Vec2> SearchTarget(int target);
    // The candidate cells for the duck at (r, c): what stands below it.
    std::vector<eng::Vec2> SearchDuck(int r, int c);
    // Sends the energy fly of a full meter and empties the meter.
    void FlyEnergy();

    GameControl* gameControl;

private:
    void MatchLine(int r, int c, bool across);
    void TakeOff(int r, int c, int eff, bool hasGrass);
    float MatchColorTurn(int r, int c, SpecialType turnInto);
};
