#pragma once
// Gravity and refill: after a clear cycle the holes of the board are filled.
// Pieces fall straight down (through gap cells), slide diagonally into cells
// nothing can reach from above, jump through teleport holes, and new pieces
// enter at the top row and under spawner cells. Every move is decided on the
// grid first and written into the piece's fall path; then each piece plays
// its whole path in one animation, and once the longest fall has landed the
// board is tested again: a new match starts a cascade, otherwise the turn
// settles and input opens.
//
// A helper of the level controller: it works on the controller's grids.
#include <array>
#include <utility>
#include <vector>

class BaseBox;
class GameControl;

class GameDown {
public:
    explicit GameDown(GameControl* control);

    GameControl* gameControl = nullptr;
    std::array<int, 20> m_col_count{};  // per column x, the pieces spawned there in this refill
    int m_fillDir = 1;                  // sweep order: 1 right to left, 0 left to right

    // A turn with this many cascades is taken to be endless (a refill pool
    // so low that the same runs are refilled into the same cells for ever):
    // from then on new pieces are given colours that make no match where they
    // land. Normal turns stay far below it; the longest seen in play are
    // around a dozen cascades, and those are left as they fall.
    static constexpr int kEndlessCascades = 50;

    // One refill: the grid moves, every piece's fall, then the settle.
    void FillBox();

    // One sweep over the board (rows from the top); true when anything moved.
    bool FindNeedFill();
    // One step for the cell (x, y); true when a piece moved or entered.
    bool Fill(int x, int y);
    // The fall of the piece at (x, y): straight, else diagonal; true when it moved.
    bool FillDown(int x, int y);
    // A new piece for the empty cell (x, y), entering from the cell above.
    void AddNewBox(int x, int y);
    // Moves `box` to (x, y) on the grid and appends the step to its fall path.
    void Replare(BaseBox* box, int x, int y);

    // Whether (x, y) is fed with new pieces: the top row (unless a teleport
    // exit) or a cell under a spawner.
    bool IsSpawnCell(int x, int y) const;
    // Whether, looking up from (n, y), a blocker, an obstacle, a cage or a
    // bubble cover comes before a spawner or the top of the board.
    bool IsSealedFromAbove(int n, int y) const;

    // The settle, once the longest fall has landed.
    void FillFinish();

private:
    bool IsFillCell(int x, int y) const;  // playable, without cage, obstacle or bubble cover
    bool CanReceive(int x, int y) const;  // playable, no piece, no obstacle
    bool IsBlocking(int x, int y) const;  // not playable, or an obstacle, a cage or a bubble cover
    bool TryTeleport(BaseBox* box, int x, int y);
    void RetypeMatchingNewPieces();
    bool AnyPieceFalling() const;
    void StandStill(BaseBox* box);
    void Landed();  // the longest fall has landed: refill again or settle

    // The channels each piece went through in this refill.
    std::vector<std::pair<const BaseBox*, int>> teleported_;
    std::vector<BaseBox*> spawned_;  // pieces made in this refill
    int cascades_ = 0;
    bool falling_ = false;    // a refill's falls are playing; its settle is pending
    bool fillAgain_ = false;  // a refill was asked for while the falls played
};
