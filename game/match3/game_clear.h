#pragma once
// Clear marking, the specials and their combinations, and the flying pieces.
// Bound to the level controller; the rules come with their own change.
class BaseBox;
class GameControl;

class GameClear {
public:
    explicit GameClear(GameControl* control) : gameControl(control) {}

    // Sends the energy fly when the meter is full. First version: logs the
    // flight and empties the meter; the fly itself comes with the fly targets.
    void FlyEnergy();

    // --- used by the swap, clear and refill (stand-ins in standins_refill.cpp
    // until the specials land) ---
    // Marks one cell for the current clear cycle; `level` is the distance from
    // the origin of a line blast (0 for every other caller).
    void MarkAvail(int r, int c, int level);
    // Sets off the specials marked for clearing; the wait the next pass needs,
    // -1 when nothing went off.
    float DoSpecial();
    // Plays the combination of two swapped specials (or a colour special with
    // a coloured piece); false when the swap is no combination.
    bool MatchSuper(BaseBox* box1, BaseBox* box2);
    // Marks the row and the column through (r, c), 0.1 s later (a stand-in
    // in standins_hits.cpp until the specials land).
    void MatchColRowBag(int r, int c);

    GameControl* gameControl;
};
