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
    bool isWin = false;   // set once when the level is won
    bool isSkip = false;  // the harvest after a win was skipped

    // --- used by the settle after a refill (stand-ins in standins_refill.cpp
    // until the move search and the level end land) ---
    // Whether the player has a move; with `flag` the move found gets the hint nudge.
    bool CheckCanMatch(bool flag);
    // No move left: the banner, then the shuffle and another refill.
    void NoMoreMatches();
    // The end-of-level check; true when it has taken over (win, loss, revive
    // offer, or a wait for flying goals).
    bool CheckGame();
    // The combo banner for a long cascade; m_combo := 1.
    void DoCombo();
};
