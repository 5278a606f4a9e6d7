/*
 * Finds, tests and ranks the swaps of the headless player and reads the lines of a moves file.
 * ValidSwaps walks the neighbouring pairs of cells and passes each to IsValidSwap, which first
 * asks IsOfferedSwap and then tries the match rules with the two pieces exchanged on the live
 * grid. EstimateCleared repeats that trial to count pieces, and ChooseSwap picks from the list.
 * Each trial must put the pieces back before it returns, so every Exchange here comes in a pair
 * with no return between.
 */
#include "game/match3/sim/sim_moves.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_control.h"
#include "game/match3/game_match.h"
#include "game/match3/obstacle.h"

namespace {

// x runs to Row_InMap and y to Col_InMap; the kBoardMax cap keeps an index inside the arrays when
// a level states a larger size.
bool Inside(const GameControl& gc, int x, int y) {
    return x >= 0 && y >= 0 && x < std::min(gc.Row_InMap, kBoardMax) && y < std::min(gc.Col_InMap, kBoardMax);
}

BaseBox* PieceAt(const GameControl& gc, int x, int y) {
    return Inside(gc, x, y) ? gc.Box_Arr[x][y].Get() : nullptr;
}

// Stones and pieces with ice or rubber take no drag.
bool IsHeld(const BaseBox* box) {
    // A missing piece is not held, so an empty partner cell passes this test.
    return box && (box->m_kind == BaseBox::kStone || box->iceLv > 0 || box->rubberLv > 0);
}

bool IsCovered(const GameControl& gc, int x, int y) {
    return gc.PaoPao_Arr[x][y] || gc.Cage_Arr[x][y];
}

bool AreNeighbours(const SimSwap& s) {
    // One step along one axis: (2,3) to (2,4) gives 1, a diagonal gives 2, and the repeated cell
    // of a tool use gives 0, so a tool use is not taken for a swap.
    return std::abs(s.x1 - s.x2) + std::abs(s.y1 - s.y2) == 1;
}

// Exchanges the pieces of the swap's cells on the grid (either may be
// missing), as the swap does before it tests; nothing moves on screen.
void Exchange(GameControl& gc, const SimSwap& s) {
    // The pieces' own cell fields follow the grid, and a second call with the same swap restores
    // both.
    std::swap(gc.Box_Arr[s.x1][s.y1], gc.Box_Arr[s.x2][s.y2]);
    if (BaseBox* a = gc.Box_Arr[s.x1][s.y1].Get()) {
        a->m_row = s.x1;
        a->m_col = s.y1;
    }
    if (BaseBox* b = gc.Box_Arr[s.x2][s.y2].Get()) {
        b->m_row = s.x2;
        b->m_col = s.y2;
    }
}

// Pieces in the runs through (x, y), or 4 for a square alone; 0 without a match there.
int RunPieces(GameMatch& match, int x, int y) {
    // A run of 4 across and 3 up gives 4 + 3 - 1 = 6; 2 across and 3 up gives 3, since a run below
    // three adds nothing.
    if (!match.MatchItem(x, y, false)) return 0;
    const int across = match.MatchX(x, y, false);
    const int up = match.MatchY(x, y, false);
    int pieces = (across >= 3 ? across : 0) + (up >= 3 ? up : 0);
    if (across >= 3 && up >= 3) pieces -= 1;  // the shared cell
    return pieces > 0 ? pieces : 4;
}

int CountType(const GameControl& gc, int type) {
    int n = 0;
    for (int x = 0; x < std::min(gc.Row_InMap, kBoardMax); ++x) {
        for (int y = 0; y < std::min(gc.Col_InMap, kBoardMax); ++y) {
            if (const BaseBox* box = gc.Box_Arr[x][y].Get(); box && box->m_type == type) ++n;
        }
    }
    return n;
}

// The cells a special reaches when it goes off next to `partner`.
int SpecialReach(const GameControl& gc, const BaseBox* box, const BaseBox* partner) {
    // A colour special counts the pieces of its partner's type, so it adds nothing without a
    // partner or beside one whose type is 0.
    if (!box) return 0;
    switch (box->m_specialType) {
        case SpecialType::Row_Clear: return gc.Row_InMap;
        case SpecialType::Col_Clear: return gc.Col_InMap;
        case SpecialType::Area_Clear: return 21;
        case SpecialType::Color_Clear: return partner && partner->m_type > 0 ? CountType(gc, partner->m_type) : 0;
        case SpecialType::Fly_Clear: return 5;
        case SpecialType::No_Clear: return 0;
    }
    return 0;
}

}  // namespace

SimSwap SimToolUse(int tool, int x, int y) {
    return SimSwap{x, y, x, y, tool};
}

std::optional<SimSwap> ParseSimSwap(const std::string& line, std::string* error) {
    const size_t start = line.find_first_not_of(" \t\r");
    // Leaves `error` untouched, which is how a caller tells a skipped line from a bad one; it must
    // pass in an empty string.
    if (start == std::string::npos || line[start] == '#') return std::nullopt;
    std::istringstream in(line);
    SimSwap s;
    std::string rest;
    if (line.compare(start, 6, "--tool") == 0) {
        std::string flag, name;
        int x = 0, y = 0;
        in >> flag >> name;
        const auto known = std::find(kSimToolNames.begin(), kSimToolNames.end(), name);
        // A longer word such as "--toolbox" passes the prefix test above and is refused here.
        // Reading `rest` must fail, so extra words are an error too.
        if (flag != "--tool" || known == kSimToolNames.end() || !(in >> x >> y) || (in >> rest)) {
            if (error) *error = "expected \"--tool hammer|rowcol|bomb|windmill X Y\", got \"" + line + "\"";
            return std::nullopt;
        }
        // "--tool bomb 3 4" becomes the cell (3, 4) twice with tool 2.
        return SimToolUse(static_cast<int>(known - kSimToolNames.begin()), x, y);
    }
    // Only the form is checked, not whether the cells lie on the board. "1 2 1 3.5" fails because
    // ".5" is left over.
    if (!(in >> s.x1 >> s.y1 >> s.x2 >> s.y2) || (in >> rest)) {
        if (error) *error = "expected four integers \"x1 y1 x2 y2\", got \"" + line + "\"";
        return std::nullopt;
    }
    return s;
}

bool IsOfferedSwap(const GameControl& gc, const SimSwap& s) {
    // The bounds come first because the array reads below use the cells directly.
    if (!AreNeighbours(s) || !Inside(gc, s.x1, s.y1) || !Inside(gc, s.x2, s.y2)) return false;
    const BaseBox* box = PieceAt(gc, s.x1, s.y1);
    if (!box || IsHeld(box) || IsCovered(gc, s.x1, s.y1)) return false;
    if (gc.ChessBoard_Arr[s.x2][s.y2] != kBoardPlayable || gc.Obstacle_Arr[s.x2][s.y2] || IsCovered(gc, s.x2, s.y2)) {
        return false;
    }
    if (IsHeld(PieceAt(gc, s.x2, s.y2))) return false;
    if (gc.GuideSwitch && (gc.Guide_Arr[s.x1][s.y1] != 1 || gc.Guide_Arr[s.x2][s.y2] != 1)) return false;
    return true;
}

bool IsValidSwap(GameControl& gc, const SimSwap& s) {
    if (!IsOfferedSwap(gc, s) || !gc.gameMatch) return false;
    GameMatch& match = *gc.gameMatch;
    // Taken before the exchange, so box1 stays the dragged piece and box2 its partner, which may
    // be null.
    BaseBox* box1 = PieceAt(gc, s.x1, s.y1);
    BaseBox* box2 = PieceAt(gc, s.x2, s.y2);
    Exchange(gc, s);
    const bool valid = match.MatchItem(s.x1, s.y1, false) || match.MatchItem(s.x2, s.y2, false) ||
        match.MatchSpical(box1, box2, false);
    Exchange(gc, s);
    return valid;
}

std::vector<SimSwap> ValidSwaps(GameControl& gc) {
    std::vector<SimSwap> swaps;
    const int w = std::min(gc.Row_InMap, kBoardMax);
    const int h = std::min(gc.Col_InMap, kBoardMax);
    // The highest y is the top row.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            // Looking only right and up meets each pair once: the left and lower pairs were or
            // will be met from the other cell.
            for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                if (!Inside(gc, nx, ny)) continue;
                SimSwap s{x, y, nx, ny};
                // Turns the drag round when the first cell cannot start it, for example when it is
                // empty; IsValidSwap then checks the turned swap in full.
                if (!IsOfferedSwap(gc, s)) s = {nx, ny, x, y};
                if (IsValidSwap(gc, s)) swaps.push_back(s);
            }
        }
    }
    return swaps;
}

int EstimateCleared(GameControl& gc, const SimSwap& s) {
    if (!IsValidSwap(gc, s)) return 0;
    GameMatch& match = *gc.gameMatch;
    BaseBox* box1 = PieceAt(gc, s.x1, s.y1);
    BaseBox* box2 = PieceAt(gc, s.x2, s.y2);
    Exchange(gc, s);
    // A run of 3 at one cell and nothing at the other gives 3; a row special set off on a board 9
    // wide raises that to 12.
    int pieces = RunPieces(match, s.x1, s.y1) + RunPieces(match, s.x2, s.y2);
    if (match.MatchSpical(box1, box2, false)) pieces += SpecialReach(gc, box1, box2) + SpecialReach(gc, box2, box1);
    Exchange(gc, s);
    return pieces;
}

std::optional<SimSwap> ChooseSwap(SimBotKind bot, GameControl& gc, eng::Random& random) {
    const std::vector<SimSwap> swaps = ValidSwaps(gc);
    if (swaps.empty()) return std::nullopt;
    // Only this bot draws from `random`; Greedy depends on the board alone.
    if (bot == SimBotKind::Random) return swaps[static_cast<size_t>(random.Range(0, static_cast<int>(swaps.size())))];
    const SimSwap* best = &swaps.front();
    // Starting below zero lets the first swap win even with an estimate of 0, and the strict
    // comparison keeps the earlier swap on a tie.
    int most = -1;
    for (const SimSwap& s : swaps) {
        const int pieces = EstimateCleared(gc, s);
        if (pieces > most) {
            most = pieces;
            best = &s;
        }
    }
    return *best;
}
