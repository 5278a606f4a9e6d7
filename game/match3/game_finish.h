#pragma once
// The end of a level (win sequence, remaining-moves bonus, revive, lose) and
// the move search with its hint and shuffle. Bound to the level controller;
// the rules come with their own change.
class GameControl;

class GameFinish {
public:
    explicit GameFinish(GameControl* control) : gameControl(control) {}

    // The hint nudge on a possible move. First version: logs that a hint is due.
    void ShowTip();

    GameControl* gameControl;
    bool isWin = false;  // set once when the level is won
};
