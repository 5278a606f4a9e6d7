#pragma once
// The end of a level (win sequence, remaining-moves bonus, revive, lose) and
// the move search with its hint and shuffle. Bound to the level controller;
// the rules come with their own change.
#include <vector>

#include "engine/base/vec.h"
#include "engine/scene/node.h"

class BaseBox;
class GameControl;

class GameFinish {
public:
    explicit GameFinish(GameControl* control) : gameControl(control) {}

    // The hint: while input is open and a move exists, nudges the first
    // swap the search finds (the level controller's timer, every 6 s).
    void ShowTip();

    GameControl* gameControl;
    bool isWin = false;   // set once when the level is won
    bool isSkip = false;  // the harvest after a win was skipped

    // --- move search, hint and shuffle (move_search.cpp) ---
    // A piece is on (r, c) that the player may drag: not a stone, no ice or
    // rubber, no cage or bubble cover.
    bool CheckCanMove(int r, int c) const;
    // A colour special may swap with the piece on (r, c): a colour piece,
    // balloon or special that is not held and not covered.
    bool CheckColorSwap(int r, int c) const;
    // A plain colour piece on (r, c) that is not held and not covered.
    bool CheckNormalBox(int r, int c) const;
    // Whether moving `box` to the neighbouring (r2, c2) is a swap the touch
    // input would play (the same partner rules and the same acceptance test).
    bool CheckSwap(BaseBox* box, int r2, int c2);
    // Whether the player has a move; with `flag` the swap found gets the hint nudge.
    bool CheckCanMatch(bool flag);
    // The hint nudge of `box` and the piece on (r2, c2) toward each other.
    void ShowTipAction(BaseBox* box, int r2, int c2);
    // No move left: the banner, then the shuffle and another refill.
    void NoMoreMatches();
    // Shuffles the movable colour pieces and specials into an arrangement with
    // a move and no match when one can be found; the refill follows 1.4 s later.
    void ExchangeBox();
    // Shuffles in a row that left the board without a move; the settle plays
    // on once this reaches kFruitlessShuffles, so a board that no arrangement
    // can free never keeps the input closed for good.
    int m_fruitlessShuffles = 0;
    static constexpr int kFruitlessShuffles = 5;
    // True once the shuffles in a row have given up: the settle plays on.
    bool ShuffleGivenUp() const;
    // Stops the hint nudge and puts its pictures back (the player touched the board).
    void HideTip();

    static constexpr const char* kNoMoreMatchPath = "m3game/combo/nomorematch";
    static constexpr const char* kComboPath = "m3game/combo/combo";
    static constexpr const char* kTipId = "tip";
    // The shuffle starts this long after the no-more-moves banner appears.
    static constexpr float kNoMoreMatchShuffleAfter = 1.7f;
    // The end-of-level check (a stand-in in standins_refill.cpp until the
    // level end lands); true when it has taken over (win, loss, revive
    // offer, or a wait for flying goals).
    bool CheckGame();
    // The combo banner for a long cascade; m_combo := 1.
    void DoCombo();

private:
    // Looks again, every kEnergyPollSeconds, until the pending energy fly has gone.
    void WaitForEnergyFly();
    static constexpr float kEnergyPollSeconds = 0.1f;

    // A picture the hint nudges, with its pose before the nudge.
    struct TipPicture {
        eng::Handle<eng::Node> node;
        eng::Vec3 position;
        eng::Vec3 scale;
    };
    std::vector<TipPicture> m_tipPictures;
};
