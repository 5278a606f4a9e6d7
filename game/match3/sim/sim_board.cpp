/*
 * Reads a level's board from GameControl without changing it, both to print it and to check it
 * against the rules of play. BoardView turns the controller's separate arrays into questions about
 * one cell, and the checks are built on those questions. Each Find function stops at its first
 * fault and returns it as a sentence, or nullopt when it finds none. SettledBoardFaults gathers
 * the board checks, while FindGoalFault compares goal counts that the caller took at different
 * moments.
 */
#include "game/match3/sim/sim_board.h"

#include <algorithm>
#include <array>

#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_control.h"
#include "game/match3/obstacle.h"

namespace {

std::string Cell(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Holds a reference to the controller, so a view must not outlive it. Piece and the tests built on
// Inside accept any coordinates; Code, HasObstacle, HasCover, HasCage, IsBlocking and the teleport
// lookups index the arrays directly and need a cell already known to be inside.
class BoardView {
public:
    // Row_InMap is the width and Col_InMap the height. The clamp keeps every scan within
    // kBoardMax, and a negative size gives an empty board.
    explicit BoardView(const GameControl& gc)
        : gc_(gc), w_(std::clamp(gc.Row_InMap, 0, kBoardMax)), h_(std::clamp(gc.Col_InMap, 0, kBoardMax)) {}

    int Width() const { return w_; }
    int Height() const { return h_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    int Code(int x, int y) const { return gc_.ChessBoard_Arr[x][y]; }
    const BaseBox* Piece(int x, int y) const { return Inside(x, y) ? gc_.Box_Arr[x][y].Get() : nullptr; }
    bool HasObstacle(int x, int y) const { return static_cast<bool>(gc_.Obstacle_Arr[x][y]); }
    bool HasCover(int x, int y) const { return static_cast<bool>(gc_.PaoPao_Arr[x][y]); }
    bool HasCage(int x, int y) const { return static_cast<bool>(gc_.Cage_Arr[x][y]); }

    // A cell the refill works on: playable, without cage, obstacle or bubble cover.
    bool IsFillCell(int x, int y) const {
        return Inside(x, y) && Code(x, y) == kBoardPlayable && !HasObstacle(x, y) && !HasCage(x, y) && !HasCover(x, y);
    }
    // A cell a piece may move into: playable, no piece, no obstacle.
    bool CanReceive(int x, int y) const {
        // Unlike IsFillCell, this does not look at cages or bubble covers.
        return Inside(x, y) && Code(x, y) == kBoardPlayable && !Piece(x, y) && !HasObstacle(x, y);
    }
    bool IsBlocking(int x, int y) const {
        return Code(x, y) != kBoardPlayable || HasObstacle(x, y) || HasCage(x, y) || HasCover(x, y);
    }
    bool IsTeleportExit(int x, int y) const { return gc_.Tp_Down_Arr[x][y] > 0; }
    int TeleportChannel(int x, int y) const { return gc_.Tp_Up_Arr[x][y]; }
    // The channel is an index into Tp_Down_Vec_Arr, and 0 means no teleport. The outputs may be
    // written even when the result is false, because the exit is tested for being inside last.
    bool TeleportExit(int channel, int* x, int* y) const {
        if (channel <= 0 || channel >= static_cast<int>(gc_.Tp_Down_Vec_Arr.size())) return false;
        *x = static_cast<int>(gc_.Tp_Down_Vec_Arr[static_cast<size_t>(channel)].x);
        *y = static_cast<int>(gc_.Tp_Down_Vec_Arr[static_cast<size_t>(channel)].y);
        return Inside(*x, *y);
    }

    bool IsSpawnCell(int x, int y) const {
        // The top row has no cell above it to mark as a spawner, so it spawns by default, except
        // where a teleport exit feeds the cell.
        if (y == h_ - 1) return !IsTeleportExit(x, y);
        return Inside(x, y + 1) && Code(x, y + 1) == kBoardCanCreate;
    }
    // Looking up from (n, y) through playable and gap cells, a blocker, an
    // obstacle, a cage or a bubble cover comes before a spawner or the top.
    bool IsSealedFromAbove(int n, int y) const {
        // The scan starts at y itself, so a blocker in that very cell counts. With a cage at (n,
        // 5) and no spawner below it, a look up from y = 3 returns true at k = 5.
        for (int k = y; k < h_; ++k) {
            const int code = Code(n, k);
            if (code == kBoardCanCreate) return false;
            if (code == kBoardNotFillCreate || HasObstacle(n, k) || HasCage(n, k) || HasCover(n, k)) return true;
        }
        return false;
    }

    // Same piece for a run: colour or balloon of kind 0 or 1, not falling, no rubber, no bubble cover.
    int RunType(int x, int y) const {
        const BaseBox* box = Piece(x, y);
        if (!box || HasCover(x, y) || box->m_moving || box->rubberLv > 0) return -1;
        if (box->m_kind > BaseBox::kBalloon || box->m_type < 0 || box->m_type > 7) return -1;
        // Kind and type are packed into one number so that a run needs a single comparison: kind
        // 1, type 3 gives 11, and 11 % 8 gives the type back. The 0 to 7 limit on the type keeps
        // kinds from overlapping.
        return box->m_kind * 8 + box->m_type;
    }

private:
    const GameControl& gc_;
    int w_;
    int h_;
};

// Tries the moves in a fixed order: teleport, straight down, then a slide to either side. A piece
// with m_aim set, or one in a cell the refill does not work on, is never reported.
std::optional<std::string> FindFallFrom(const BoardView& b, int x, int y) {
    const BaseBox* box = b.Piece(x, y);
    if (!box || !b.IsFillCell(x, y) || box->m_aim) return std::nullopt;
    const std::string piece = "the piece at " + Cell(x, y);

    if (const int channel = b.TeleportChannel(x, y); channel > 0) {
        int ex = 0;
        int ey = 0;
        if (b.TeleportExit(channel, &ex, &ey) && b.CanReceive(ex, ey)) {
            return piece + " could go through its teleport to the empty cell " + Cell(ex, ey);
        }
        return std::nullopt;  // a piece on an entrance never falls or slides
    }

    // Gap cells are passed over, so a piece at y = 5 with a gap at 4 is tested against the cell at
    // 3. If that cell is taken, below is 3 rather than 4 and no slide is considered.
    int below = y - 1;
    while (below >= 0 && b.Code(x, below) == kBoardCanFill) --below;
    if (below < 0) return std::nullopt;
    if (b.CanReceive(x, below)) return piece + " could fall to the empty cell " + Cell(x, below);
    if (below != y - 1) return std::nullopt;  // gaps between: it stays

    for (const int n : {x - 1, x + 1}) {
        // A side column open to a spawner or to the top is skipped; only a sealed one can take a
        // sliding piece.
        if (!b.Inside(n, y) || !b.IsSealedFromAbove(n, y)) continue;
        // Skips a neighbour that holds a free piece at this height; that piece gets its own check
        // when the scan reaches it.
        if (!b.CanReceive(n, y) && !b.IsBlocking(n, y)) continue;
        if (b.CanReceive(n, y - 1)) return piece + " could slide to the empty cell " + Cell(n, y - 1);
    }
    return std::nullopt;
}

}  // namespace

// Empty text means outside the board or not playable, and "." means playable without a piece. A
// piece of kind 0, type 3, special 0 over an obstacle of kind 0, level 2 reads "0:3:0:o0-2"; cages
// and bubble covers do not appear.
std::string SimCellText(const GameControl& gc, int x, int y) {
    const BoardView b(gc);
    if (!b.Inside(x, y) || b.Code(x, y) != kBoardPlayable) return "";
    const BaseBox* box = b.Piece(x, y);
    std::string text = box ? std::to_string(box->m_kind) + ":" + std::to_string(box->m_type) + ":" +
            std::to_string(static_cast<int>(box->m_specialType))
                           : ".";
    if (const Obstacle* object = gc.Obstacle_Arr[x][y].Get()) {
        text += ":o" + std::to_string(object->m_kind) + "-" + std::to_string(object->m_level);
    }
    return text;
}

namespace {

std::vector<int> GoalCounts(const GameControl& gc, const std::array<int, 2>& counts) {
    // The smallest of the three sizes wins, so at most two goals are returned, and none when
    // m_targetNum is zero or less.
    const int goals =
        std::min<int>({gc.m_targetNum, static_cast<int>(gc.m_collectTargets.size()), static_cast<int>(counts.size())});
    std::vector<int> out;
    for (int i = 0; i < goals; ++i) out.push_back(counts[static_cast<size_t>(i)]);
    return out;
}

}  // namespace

std::vector<int> SimGoalsLeft(const GameControl& gc) {
    return GoalCounts(gc, gc.m_targetCounts);
}

std::vector<int> SimGoalsShown(const GameControl& gc) {
    return GoalCounts(gc, gc.m_targetCounts2);
}

// A goal missing from before or shown skips that comparison. The shown count may lag behind but
// not run ahead: 7 shown with 5 unclaimed passes, 4 shown with 5 unclaimed is a fault.
std::optional<std::string> FindGoalFault(const std::vector<int>& before, const std::vector<int>& after,
                                         const std::vector<int>& shown) {
    for (size_t i = 0; i < after.size(); ++i) {
        const std::string goal = "goal " + std::to_string(i + 1);
        if (after[i] < 0) return goal + " has " + std::to_string(after[i]) + " units left";
        if (i < before.size() && after[i] > before[i]) {
            return goal + " went up from " + std::to_string(before[i]) + " to " + std::to_string(after[i]) +
                " units left";
        }
        if (i < shown.size() && shown[i] < after[i]) {
            return goal + " shows " + std::to_string(shown[i]) + " left but has " + std::to_string(after[i]) +
                " unclaimed";
        }
    }
    return std::nullopt;
}

std::vector<std::vector<std::string>> SimBoardRows(const GameControl& gc) {
    const BoardView b(gc);
    std::vector<std::vector<std::string>> rows;
    // The top row comes first, so rows[0] is y = height - 1 and the output reads like the screen.
    for (int y = b.Height() - 1; y >= 0; --y) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int x = 0; x < b.Width(); ++x) row.push_back(SimCellText(gc, x, y));
    }
    return rows;
}

// Looking only right and up is enough, because the scan visits every cell and so meets each shape
// at its lower left corner.
std::optional<std::string> FindMatch(const GameControl& gc) {
    const BoardView b(gc);
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            const int t = b.RunType(x, y);
            if (t < 0) continue;
            if (b.Inside(x + 2, y) && b.RunType(x + 1, y) == t && b.RunType(x + 2, y) == t) {
                return "a run of three across from " + Cell(x, y) + ", type " + std::to_string(t % 8);
            }
            if (b.Inside(x, y + 2) && b.RunType(x, y + 1) == t && b.RunType(x, y + 2) == t) {
                return "a run of three up from " + Cell(x, y) + ", type " + std::to_string(t % 8);
            }
            if (b.Inside(x + 1, y + 1) && b.RunType(x + 1, y) == t && b.RunType(x, y + 1) == t &&
                b.RunType(x + 1, y + 1) == t) {
                return "a 2 x 2 square from " + Cell(x, y) + ", type " + std::to_string(t % 8);
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> FindReachableEmptyCell(const GameControl& gc) {
    const BoardView b(gc);
    for (int y = b.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < b.Width(); ++x) {
            // Handles empty cells, while FindFallFrom handles occupied ones. An empty cell that
            // neither spawns nor can be reached by a piece is therefore not a fault.
            if (b.IsFillCell(x, y) && !b.Piece(x, y) && b.IsSpawnCell(x, y)) {
                return "the spawn cell " + Cell(x, y) + " is empty";
            }
            if (std::optional<std::string> fall = FindFallFrom(b, x, y)) return fall;
        }
    }
    return std::nullopt;
}

std::optional<std::string> FindMisplacedPiece(const GameControl& gc) {
    const BoardView b(gc);
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            const BaseBox* box = b.Piece(x, y);
            // A piece's m_row is its x and m_col its y, matching the order of the Box_Arr indexes.
            if (box && (box->m_row != x || box->m_col != y)) {
                return "the piece in " + Cell(x, y) + " thinks it stands at " + Cell(box->m_row, box->m_col);
            }
        }
    }
    return std::nullopt;
}

// Meant for a board at rest, since a refill under way leaves empty cells that would be reported.
// The list holds at most one fault from each check, in the order of the array below.
std::vector<std::string> SettledBoardFaults(const GameControl& gc) {
    std::vector<std::string> faults;
    for (auto* check : {&FindMatch, &FindReachableEmptyCell, &FindMisplacedPiece}) {
        if (std::optional<std::string> fault = check(gc)) faults.push_back(*fault);
    }
    return faults;
}
