#pragma once
// The end of a level (win sequence, remaining-moves bonus, revive, lose) and
// the move search with its hint and shuffle. Bound to the level controller.
//
// Where things live:
//   game_finish.cpp   the end check, the win and its harvest, the revive
//                     offer and its answers (popups through LevelEndPopups)
//   move_search.cpp   the move search, hint, shuffle and combo banner
#include <functional>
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
    bool isWin = false;               // set once when the level is won
    bool isSkip = false;              // the harvest has ended: clear passes and pending harvest steps do nothing
    bool isShow = false;              // a revive offer or the end of the win is under way
    bool isComplete = false;          // the win has been decided
    bool showPack = false;            // not used
    eng::Handle<eng::Node> skipNode;  // the hint shown over the skip panel
    int m_funhuoNum = 0;              // paid revives taken in this level (stops at kMaxFuhuo)
    int m_videoNum = 0;               // video revives taken in this level
    bool m_winShown = false;          // the win popup has opened (the harvest is over)
    bool m_reviveOffered = false;     // the last end check found the moves spent with a goal open

    // --- the end of the level (game_finish.cpp) ---
    // The end check after a settled turn; true when it has taken over (win,
    // harvest, revive offer, or a wait for flies and flying goal icons), so
    // that the settle leaves the input closed.
    bool CheckGame();
    // The win banner, then the harvest and the skip panel.
    void LevelComplete();
    // The coin counter, the remaining moves turned into specials, then DoHarvest.
    void HarvestTime();
    // Sets off every special on the board, one after another.
    void DoHarvest();
    bool HasSpecial() const;
    int GetSpecialNum() const;
    // Shows the skip panel and its hint.
    void ShowSkip();
    // Ends the harvest (the skip tap or the automatic end), once; then ShowWinLayer.
    void OnSkipPanelClick();
    // The final coins and the win popup.
    void ShowWinLayer();
    // Opens the revive offer, once while no offer is under way.
    void ShowFuhuoLayer();
    // The revive offer's answers: paid revive, video revive, give up.
    void OnFuhuo();
    void OnFuhuoVideo();
    void OnShowLose();

    static constexpr int kMaxFuhuo = 4;
    static constexpr int kFuhuoMoves = 5;
    static constexpr int kVideoMoves = 3;
    static constexpr int kWinCoin = 2;  // a special set off or a move left after a win
    static constexpr float kPollSeconds = 0.5f;
    static constexpr const char* kPollId = "levelEndPoll";
    static constexpr const char* kBannerPath = "m3game/combo/LevelComplete";
    static constexpr const char* kCoinPath = "m3game/effect/effects/coinAni";
    static constexpr const char* kSkipTextPath = "m3game/effect/effects/text";
    static constexpr const char* kGoodJobPath = "Prefabs/GoodJob";
    static constexpr const char* kAddStepPath = "Prefabs/Add5Step";
    static constexpr float kMovesBadgeFlight = 1.2f;  // grow, settle, jump and fade of the extra-moves badge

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
    // The combo banner for a long cascade; m_combo := 1.
    void DoCombo();

private:
    // The moves badge of both revives; `closing` runs when it reaches the move counter.
    void FlyMovesBadge(bool video, std::function<void()> closing);
    // Fades the board and slides the panels away (the win and giving up).
    void HideBoard();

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
