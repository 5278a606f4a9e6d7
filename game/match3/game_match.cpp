/*
 * Measures lines and squares of equal pieces around a cell, records the outcome as numbers in the
 * controller's Status_Arr, and later acts on those numbers. Swaps go through MatchItem, which
 * makes the swapped cell the build cell; refills go through MatchAll, where the scan order picks
 * it. The contraction methods then empty the marked cells into the build cell, and MakeCombine
 * turns its piece into the special after a short delay. MatchObstacle needs the marks in
 * Status_Arr and the pieces still in Box_Arr, so it has to run after marking and before
 * contraction.
 */
#include "game/match3/game_match.h"

#include <algorithm>
#include <memory>

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_action.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/obstacle.h"

namespace {

// The comparisons below depend on the order of the statuses: available is 1, then 2, then prepare
// to clear at 3, with the create codes above 3. So "> kBuildSpecial" means matched in some way,
// and "> kPrepareToClear" means a build cell.
constexpr int kAvailable = GameControl::_Available_;
constexpr int kBuildSpecial = GameControl::_Build_Special_;
constexpr int kPrepareToClear = GameControl::_Prepare_To_Clear_;
constexpr int kHitMark = 3;  // ObsStatus_Arr: the cell's obstacle, cover or non-colour piece takes a hit

// Goal types claimed while pieces are drawn into a build cell.
constexpr int kGoalBalloon = 11;
constexpr int kGoalBubble = 18;

// Contraction timings (seconds).
constexpr float kSquashTime = 0.1f;
// The travel starts before the squash ends: squash from 0 to 0.1, travel from 0.07 to 0.25.
constexpr float kDrawInDelay = 0.07f;
constexpr float kDrawInTime = 0.18f;
// Forming a special.
constexpr float kFormDelay = 0.2f;
constexpr float kFormPopScale = 1.3f;
constexpr float kFormPopTime = 0.1f;

// Walks both ways from (r, c) along (dx, dy), one step to each side at a
// time. A side stops for good at its first cell for which `goOn` is false;
// `visit` sees every other cell and may end the whole walk by returning true.
template <class GoOn, class Visit>
void WalkBothWays(int r, int c, int dx, int dy, GoOn goOn, Visit visit) {
    // The sides stop separately, so a break on the left doesn't cut short the count on the right.
    // There is no bounds check here: `goOn` must refuse cells off the board, which CheckSame does
    // because BoxAt gives null there.
    bool open[2] = {true, true};
    for (int k = 1; (open[0] || open[1]) && k < kBoardMax; ++k) {
        for (int side = 0; side < 2; ++side) {
            if (!open[side]) continue;
            const int s = side == 0 ? -1 : 1;
            const int x = r + s * k * dx;
            const int y = c + s * k * dy;
            if (!goOn(x, y)) {
                open[side] = false;
                continue;
            }
            if (visit(x, y)) return;
        }
    }
}

// The four 2 x 2 squares with a cell as a corner, in the order they are tried:
// toward lower y and lower x, lower y and higher x, higher y and lower x,
// higher y and higher x.
struct Corner {
    int sx, sy;
};
// MatchSquare relies on this layout: entries 0 and 1 share one sy, entries 2 and 3 the other.
// Reordering the table changes both which square wins and which y-neighbour is tested.
constexpr Corner kSquares[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

// The special each create code forms; No_Clear for the codes that form none.
SpecialType SpecialForCode(int code) {
    // The run names the line it lies on, the special the line it clears, hence the crossed row and
    // column. The balloon code __Create_Qiu_Clear_ lands in the default, so MakeCombine leaves
    // that piece's special type as it is.
    switch (code) {
        case GameControl::__Create_Fly_Clear: return SpecialType::Fly_Clear;
        case GameControl::__Create_Row_Clear_:
            return SpecialType::Col_Clear;  // a horizontal run of 4 clears its column
        case GameControl::__Create_Col_Clear_: return SpecialType::Row_Clear;  // a vertical run of 4 clears its row
        case GameControl::__Create_Area_Clear_: return SpecialType::Area_Clear;
        case GameControl::__Create_Color_Row_Clear_:
        case GameControl::__Create_Color_Col_Clear_: return SpecialType::Color_Clear;
        default: return SpecialType::No_Clear;
    }
}

bool HoldsSpecial(const BaseBox& box) {
    return box.m_specialType != SpecialType::No_Clear;
}

}  // namespace

GameMatch::GameMatch(GameControl* control) : gameControl(control) {}

// --- cell helpers -------------------------------------------------------------

BaseBox* GameMatch::BoxAt(int r, int c) const {
    // Null stands for both an empty cell and one off the board, so callers can probe neighbours
    // without checking the edges first.
    return gameControl->InBoard(r, c) ? gameControl->Box_Arr[r][c].Get() : nullptr;
}

bool GameMatch::HasCover(int r, int c) const {
    return gameControl->InBoard(r, c) && gameControl->PaoPao_Arr[r][c];
}

// A cage is weaker than a cover for matching: CheckSame refuses a covered piece but not a caged
// one. A caged piece can therefore complete a run, yet it isn't drawn into the build cell, and it
// neither passes hits on nor takes them.
bool GameMatch::HasCage(int r, int c) const {
    return gameControl->InBoard(r, c) && gameControl->Cage_Arr[r][c];
}

bool GameMatch::CheckAvail(int r, int c) const {
    return gameControl->InBoard(r, c) && gameControl->Status_Arr[r][c] == kAvailable;
}

// True for plain marked cells and for build cells alike, since the create codes lie above 3.
bool GameMatch::CheckPrepareClear(int r, int c) const {
    return gameControl->InBoard(r, c) && gameControl->Status_Arr[r][c] > kBuildSpecial;
}

// --- same piece, runs and squares ------------------------------------------------

bool GameMatch::CheckSame(int r, int c, int type, int kind) const {
    const BaseBox* box = BoxAt(r, c);
    if (!box) return false;
    // This tests the piece being searched for, not the one found: a centre of type 8 or of a kind
    // above 1 has no equal anywhere, so its runs and squares never grow.
    if (type < 0 || type > 7 || kind > 1) return false;
    if (box->m_moving || box->rubberLv > 0) return false;
    if (box->m_type != type || box->m_kind != kind) return false;
    return !HasCover(r, c);
}

int GameMatch::MatchX(int r, int c, bool flag) {
    return MatchLine(r, c, 1, 0, flag);
}
int GameMatch::MatchY(int r, int c, bool flag) {
    return MatchLine(r, c, 0, 1, flag);
}
void GameMatch::GrassX(int r, int c) {
    GrassLine(r, c, 1, 0);
}
void GameMatch::GrassY(int r, int c) {
    GrassLine(r, c, 0, 1);
}

// Counts outward from the cell. With equal pieces at x = 2, 3 and 4 and a call at 3, the first
// step finds 2 and 4, the second fails at 1 and 5, and the result is 3. The starting cell is
// checked only for its type; covers and rubber on it are for the caller to rule out.
int GameMatch::MatchLine(int r, int c, int dx, int dy, bool flag) {
    const BaseBox* box = BoxAt(r, c);
    if (!box || box->m_type < 0 || box->m_type > 7) return 0;
    const int type = box->m_type;
    const int kind = box->m_kind;
    GameControl& gc = *gameControl;

    // The cell itself counts, so a lone piece gives 1 and callers compare with 3. Its own status
    // isn't written here; MatchItem and MatchAuto decide that.
    int length = 1;
    bool grass = gc.GrassBg_Arr[r][c];
    WalkBothWays(
        r, c, dx, dy, [&](int x, int y) { return CheckSame(x, y, type, kind); },
        [&](int x, int y) {
            ++length;
            if (flag) {
                // Only an available cell is marked. A create code already written by a crossing or
                // earlier match would otherwise be lost, and its special with it.
                if (gc.Status_Arr[x][y] == kAvailable) gc.Status_Arr[x][y] = kPrepareToClear;
                grass = grass || gc.GrassBg_Arr[x][y];
            }
            return false;
        });
    // One grass cell anywhere in the run is enough to spread grass along all of it, which is why
    // this waits until the walk has seen every cell.
    if (flag && grass) GrassLine(r, c, dx, dy);
    return length;
}

void GameMatch::GrassLine(int r, int c, int dx, int dy) {
    const BaseBox* box = BoxAt(r, c);
    if (!box) return;
    const int type = box->m_type;
    const int kind = box->m_kind;
    GameControl& gc = *gameControl;
    WalkBothWays(
        r, c, dx, dy, [&](int x, int y) { return CheckSame(x, y, type, kind); },
        [&](int x, int y) {
            if (gc.gameDoObj) gc.gameDoObj->SetGrassBg(x, y);
            return false;
        });
    gc.GrassBg_Arr[r][c] = true;
}

// The first square found in table order is the only one marked, even when the cell is a corner of
// several. Types outside 0 to 7 fail in CheckSame, so they need no test here.
bool GameMatch::MatchSquare(int r, int c, bool flag) {
    const BaseBox* box = BoxAt(r, c);
    if (!box) return false;
    const int type = box->m_type;
    const int kind = box->m_kind;

    const Corner* found = nullptr;
    for (int side = 0; side < 2 && !found; ++side) {
        const int sy = kSquares[side * 2].sy;
        if (!CheckSame(r, c + sy, type, kind)) continue;  // the y-neighbour, once for both squares of that side
        for (int i = side * 2; i < side * 2 + 2; ++i) {
            const int sx = kSquares[i].sx;
            if (CheckSame(r + sx, c, type, kind) && CheckSame(r + sx, c + sy, type, kind)) {
                found = &kSquares[i];
                break;
            }
        }
    }
    if (!found) return false;
    if (!flag) return true;

    GameControl& gc = *gameControl;
    // The cell itself comes first, so the marking loop can start at 1 and leave its status to the
    // caller, while the grass loops cover all four.
    const int cells[4][2] = {{r, c}, {r + found->sx, c}, {r, c + found->sy}, {r + found->sx, c + found->sy}};
    bool grass = false;
    for (const auto& cell : cells) grass = grass || gc.GrassBg_Arr[cell[0]][cell[1]];
    for (int i = 1; i < 4; ++i) {
        int& status = gc.Status_Arr[cells[i][0]][cells[i][1]];
        if (status == kAvailable) status = kPrepareToClear;
    }
    if (grass && gc.gameDoObj) {
        for (const auto& cell : cells) gc.gameDoObj->SetGrassBg(cell[0], cell[1]);
    }
    return true;
}

// --- swap match -------------------------------------------------------------------

bool GameMatch::MatchItem(int r, int c, bool flag) {
    const BaseBox* box = BoxAt(r, c);
    if (!box) return false;
    GameControl& gc = *gameControl;
    // A status above 2 means an earlier match has already claimed this cell; matching it again
    // would overwrite its mark or create code.
    if (HasCover(r, c) || gc.Status_Arr[r][c] > kBuildSpecial || box->m_kind > BaseBox::kBalloon) return false;

    // All three shapes are measured before anything is written, because the create code depends on
    // the combination of them.
    const int x = MatchX(r, c, false);
    const int y = MatchY(r, c, false);
    const bool s = MatchSquare(r, c, false);
    const bool match = x >= 3 || y >= 3 || s;
    if (!flag || !match) return match;

    if (x >= 3) MatchX(r, c, true);
    if (y >= 3) MatchY(r, c, true);
    if (s) MatchSquare(r, c, true);

    // A plain run of three keeps this value, so the swapped cell is simply cleared with the
    // others.
    int code = kPrepareToClear;
    // The order ranks the shapes: five in line, then a crossing, four in line, a square, and last
    // three balloons. A swap giving x = 4 and y = 3 therefore forms the area special, not the line
    // special.
    if (x >= 5)
        code = GameControl::__Create_Color_Row_Clear_;
    else if (y >= 5)
        code = GameControl::__Create_Color_Col_Clear_;
    else if (x >= 3 && y >= 3)
        code = GameControl::__Create_Area_Clear_;
    else if (x == 4)
        code = GameControl::__Create_Row_Clear_;
    else if (y == 4)
        code = GameControl::__Create_Col_Clear_;
    else if (s)
        code = GameControl::__Create_Fly_Clear;
    else if (box->m_kind == BaseBox::kBalloon)
        code = GameControl::__Create_Qiu_Clear_;
    gc.Status_Arr[r][c] = code;
    return true;
}

// --- cascade match ------------------------------------------------------------------

bool GameMatch::MatchAll(bool flag) {
    // The scan goes column by column from the left, each from the bottom up. A new run is thus
    // first met at its lowest x or lowest y, and BuildEff counts its offsets from that end.
    const int w = std::min(gameControl->Row_InMap, kBoardMax);
    const int h = std::min(gameControl->Col_InMap, kBoardMax);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (!BoxAt(x, y)) continue;
            // Marking doesn't stop at the first match: each cell of a run is visited in turn, and
            // the later ones find the build cell chosen by the first.
            if (MatchAuto(x, y, flag) && !flag) return true;
        }
    }
    return false;
}

bool GameMatch::MatchAuto(int r, int c, bool flag) {
    const BaseBox* box = BoxAt(r, c);
    // A piece flagged m_bContract is still waiting to form its special, so it stays out of new
    // matches until MakeCombine clears the flag.
    if (!box || HasCover(r, c) || box->m_bContract || box->rubberLv > 0 || box->m_type >= 8 ||
        box->m_kind >= BaseBox::kJelly) {
        return false;
    }
    const int x = MatchX(r, c, false);
    const int y = MatchY(r, c, false);
    const bool s = MatchSquare(r, c, false);
    // This flag counts as a match on its own, without any run or square; a colour piece then falls
    // through to the last branch and is marked for plain clearing.
    const bool b = box->bombSwich;
    const bool match = x >= 3 || y >= 3 || s || b;
    if (!flag || !match) return match;

    if (x >= 3) MatchX(r, c, true);
    if (y >= 3) MatchY(r, c, true);
    if (s) MatchSquare(r, c, true);

    const bool balloon = box->m_kind == BaseBox::kBalloon;
    // Same ranking as in MatchItem, but the build cell may be another cell of the run. A crossing
    // is seen only from the cell where both runs meet; the other cells of an L or T see one run of
    // three and get a plain mark.
    if (x >= 5)
        BuildEff(r, c, 5);
    else if (y >= 5)
        BuildEff(r, c, 4);
    else if (x >= 3 && y >= 3)
        BuildEff(r, c, 3);
    else if (x >= 4)
        BuildEff(r, c, 2);
    else if (y >= 4)
        BuildEff(r, c, 1);
    else if (s)
        BuildEff(r, c, 0);
    else if (balloon && x == 3)
        BuildEff(r, c, 6);
    else if (balloon && y == 3)
        BuildEff(r, c, 7);
    else if (!balloon)
        gameControl->Status_Arr[r][c] = kPrepareToClear;
    return true;
}

// Leaves one build cell per line. With a run at x = 1 to 4, the visit at 1 sets that cell to 3 and
// gives cell 2 the code. The visit at 2 finds its own code and changes nothing; those at 3 and 4
// find the code in their line and set themselves to 3.
void GameMatch::BuildEff(int r, int c, int eff) {
    GameControl& gc = *gameControl;
    auto set = [&](int x, int y, int status) {
        if (gc.InBoard(x, y)) gc.Status_Arr[x][y] = status;
    };
    switch (eff) {
        // Of four equal pieces in a square, the first scanned finds no build cell and takes the
        // code. The other three then see a status above 3 in their square and become plain marks.
        case 0:  // square: its scanned corner
            set(r, c, MatchAutoSquare(r, c) ? kPrepareToClear : GameControl::__Create_Fly_Clear);
            break;
        case 1:  // run of 4 along y: its third cell
            if (MatchAutoY(r, c)) break;
            set(r, c, kPrepareToClear);
            set(r, c + 2, GameControl::__Create_Col_Clear_);
            break;
        case 2:  // run of 4 along x: its second cell
            if (MatchAutoX(r, c)) break;
            set(r, c, kPrepareToClear);
            set(r + 1, c, GameControl::__Create_Row_Clear_);
            break;
        case 3:  // runs along both x and y: the crossing
            // An existing build cell on either line wins over the crossing. If a run of four has
            // already placed its code on this row, the crossing becomes an ordinary marked cell
            // and no second special forms.
            if (MatchAutoY(r, c) || MatchAutoX(r, c)) break;
            set(r, c, GameControl::__Create_Area_Clear_);
            break;
        case 4:  // run of 5 or more along y: its third cell
            if (MatchAutoY(r, c)) break;
            set(r, c, kPrepareToClear);
            set(r, c + 2, GameControl::__Create_Color_Col_Clear_);
            break;
        case 5:  // run of 5 or more along x: its third cell
            if (MatchAutoX(r, c)) break;
            set(r, c, kPrepareToClear);
            set(r + 2, c, GameControl::__Create_Color_Row_Clear_);
            break;
        case 6:  // three balloons along x: the middle one
            if (MatchAutoX(r, c)) break;
            set(r, c, kPrepareToClear);
            set(r + 1, c, GameControl::__Create_Qiu_Clear_);
            break;
        case 7:  // three balloons along y: the middle one
            if (MatchAutoY(r, c)) break;
            set(r, c, kPrepareToClear);
            set(r, c + 1, GameControl::__Create_Qiu_Clear_);
            break;
        default: break;
    }
}

bool GameMatch::MatchAutoX(int r, int c) {
    return MatchAutoLine(r, c, 1, 0);
}
bool GameMatch::MatchAutoY(int r, int c) {
    return MatchAutoLine(r, c, 0, 1);
}

// Besides answering, this changes the cell: when the build cell lies elsewhere on the line, the
// cell gets status 3. That is why BuildEff can simply break on true.
bool GameMatch::MatchAutoLine(int r, int c, int dx, int dy) {
    const BaseBox* box = BoxAt(r, c);
    if (!box) return false;
    GameControl& gc = *gameControl;
    // The cell is itself the build cell. Returning before the walk keeps its code from being
    // overwritten below.
    if (gc.Status_Arr[r][c] > kPrepareToClear) return true;
    const int type = box->m_type;
    const int kind = box->m_kind;
    bool built = false;
    WalkBothWays(
        r, c, dx, dy, [&](int x, int y) { return CheckSame(x, y, type, kind); },
        [&](int x, int y) {
            // The walk ends at the first build cell found, so `built` can't be reset to false by a
            // later plain cell.
            built = gc.Status_Arr[x][y] > kPrepareToClear;
            return built;
        });
    if (built) gc.Status_Arr[r][c] = kPrepareToClear;
    return built;
}

// Looks at all four squares, since the one holding the build cell need not be the first in table
// order. Only the piece types are compared here, not kinds or covers.
bool GameMatch::MatchAutoSquare(int r, int c) {
    const BaseBox* box = BoxAt(r, c);
    if (!box) return false;
    const GameControl& gc = *gameControl;
    for (const Corner& sq : kSquares) {
        const int others[3][2] = {{r + sq.sx, c}, {r, c + sq.sy}, {r + sq.sx, c + sq.sy}};
        bool square = true;
        bool built = false;
        for (const auto& cell : others) {
            const BaseBox* other = BoxAt(cell[0], cell[1]);
            if (!other || other->m_type != box->m_type) {
                square = false;
                break;
            }
            built = built || gc.Status_Arr[cell[0]][cell[1]] > kPrepareToClear;
        }
        if (square && built) return true;
    }
    return false;
}

// --- contraction into the build cell --------------------------------------------------

BaseBox* GameMatch::BeginContract(int r, int c) {
    BaseBox* build = BoxAt(r, c);
    if (!build) return nullptr;
    // An iced or caged build cell forms no special: its hit in this same pass
    // puts the cell back to 1 and the piece stays. Flagging it would keep it
    // out of every later cascade and contraction, since only the forming of
    // the special clears the flag.
    if (build->iceLv <= 0 && !HasCage(r, c)) build->m_bContract = true;
    return build;
}

bool GameMatch::ContractX(int r, int c) {
    ContractLine(r, c, 1, 0);
    return false;
}

bool GameMatch::ContractY(int r, int c) {
    ContractLine(r, c, 0, 1);
    return false;
}

// Draws in pieces of the build cell's colour and kind on an unbroken stretch of status 3. A cell
// with another create code ends that side, so a neighbouring build cell and the pieces beyond it
// are left alone.
void GameMatch::ContractLine(int r, int c, int dx, int dy) {
    const BaseBox* build = BeginContract(r, c);
    if (!build) return;
    const int type = build->m_type;
    const int kind = build->m_kind;
    const GameControl& gc = *gameControl;
    WalkBothWays(
        r, c, dx, dy,
        [&](int x, int y) { return CheckSame(x, y, type, kind) && gc.Status_Arr[x][y] == kPrepareToClear; },
        [&](int x, int y) {
            ContractItem(x, y, type, r, c);
            return false;
        });
}

// No status is tested here, only sameness. Drawing a square in empties its cells, so a later
// square sharing one of them normally fails CheckSame, while the diagonally opposite square can
// still be taken.
void GameMatch::ContractS(int r, int c) {
    const BaseBox* build = BeginContract(r, c);
    if (!build) return;
    const int type = build->m_type;
    const int kind = build->m_kind;
    for (const Corner& sq : kSquares) {
        if (!CheckSame(r, c + sq.sy, type, kind) || !CheckSame(r + sq.sx, c, type, kind) ||
            !CheckSame(r + sq.sx, c + sq.sy, type, kind)) {
            continue;
        }
        ContractItem(r, c + sq.sy, type, r, c);
        ContractItem(r + sq.sx, c, type, r, c);
        ContractItem(r + sq.sx, c + sq.sy, type, r, c);

        // At most one fifth piece in line with the build cell: beside the
        // square on the build cell's row (lower x first), then on its column.
        const int rowX[2] = {sq.sx < 0 ? r - 2 : r - 1, sq.sx < 0 ? r + 1 : r + 2};
        const int colY[2] = {sq.sy < 0 ? c - 2 : c - 1, sq.sy < 0 ? c + 1 : c + 2};
        const int fifth[4][2] = {{rowX[0], c}, {rowX[1], c}, {r, colY[0]}, {r, colY[1]}};
        for (const auto& cell : fifth) {
            if (CheckSame(cell[0], cell[1], type, kind)) {
                ContractItem(cell[0], cell[1], type, r, c);
                break;
            }
        }
    }
}

void GameMatch::ContractItem(int r, int c, int type, int toR, int toC) {
    BaseBox* box = BoxAt(r, c);
    // Iced, caged and special pieces stay in their cells with the status they have, as does one
    // already being drawn in, so a piece can't be collected twice.
    if (!box || box->m_bContract || box->iceLv > 0 || HasCage(r, c) || HoldsSpecial(*box)) return;
    GameControl& gc = *gameControl;

    if (gc.gameAction && box->m_isBubble) gc.gameAction->CollectTarget(r, c, kGoalBubble);
    if (box->m_kind == BaseBox::kBalloon) {
        if (gc.gameAction) gc.gameAction->CollectTarget(r, c, kGoalBalloon);
    } else {
        if (gc.gameAction) gc.gameAction->CollectTarget(r, c, type);
        // Keeps the longest time reported so far, since several pieces can report one in the same
        // pass.
        if (gc.gameDoObj) gc.m_clearTime = std::max(gc.m_clearTime, gc.gameDoObj->DoTimeBomb(type));
    }

    // Ends any movement under way before the new tween takes over the piece's position. Flag and
    // grid are updated at once, not when the animation ends: from here on BoxAt sees the cell as
    // empty.
    box->StopMove();
    box->m_bContract = true;
    gc.Box_Arr[r][c].Reset();  // the cell's status stays 3

    eng::Node* node = box->GetNode();
    if (!node) return;
    const float z = node->LocalScale().z;
    // Stretches the piece along its direction of travel: wide when it moves in x, tall when it
    // moves only in y. A diagonal piece of a square counts as moving in x.
    const eng::Vec3 squash = r != toR ? eng::Vec3{1.2f, 0.8f, z} : eng::Vec3{0.8f, 1.2f, z};
    // The callback holds a handle, not a pointer, because the node may be destroyed before the
    // sequence completes.
    const eng::Handle<eng::Node> piece = node;
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::ScaleTo(node, squash, kSquashTime))
        .Insert(kDrawInDelay,
                eng::Tweens::MoveLocal(node, gc.GetPoint(toR, toC), kDrawInTime).SetEase(eng::Ease::Linear))
        .SetTarget(node)
        .OnComplete([piece] {
            if (eng::Node* n = piece.Get()) eng::Destroy(n);
        });
}

// --- forming the special ------------------------------------------------------------------

void GameMatch::MakeCombine(int r, int c, int type) {
    BaseBox* box = BoxAt(r, c);
    if (!box) return;
    eng::Node* node = box->GetNode();
    if (node) node->SetAsLastSibling();

    const eng::Handle<BaseBox> piece = box;
    const eng::Handle<GameControl> control = gameControl;
    eng::Sequence form = eng::Tweens::NewSequence();
    form.AppendInterval(kFormDelay).AppendCallback([piece, control, r, c, type] {
        BaseBox* built = piece.Get();
        if (!built) return;
        if (GameControl* gc = control.Get(); gc && gc->gameAction) gc->gameAction->BuildAction(r, c);
        const SpecialType special = SpecialForCode(type);
        if (special != SpecialType::No_Clear) built->SetSpecial(special);
        // Cleared for every code, the balloon one included; otherwise MatchAuto and ContractItem
        // would go on skipping this piece.
        built->m_bContract = false;
    });
    // The pop follows the delay: up to 1.3 by 0.3 s, back to 1 by 0.4 s.
    if (node) {
        form.Append(eng::Tweens::ScaleTo(node, kFormPopScale, kFormPopTime))
            .Append(eng::Tweens::ScaleTo(node, 1.0f, kFormPopTime));
    }
    form.SetTarget(box);
}

// --- swaps that move a special -------------------------------------------------------------

bool GameMatch::MatchSpical(BaseBox* box1, BaseBox* box2, bool flag) {
    if (!box1 || !box2) return false;
    if (HasCover(box1->m_row, box1->m_col) || HasCover(box2->m_row, box2->m_col)) return false;

    // When both pieces are special, box1 is the one tested and marked; box2's cell is not written
    // here.
    BaseBox* special = HoldsSpecial(*box1) ? box1 : HoldsSpecial(*box2) ? box2 : nullptr;
    if (!special) return false;
    const BaseBox* other = special == box1 ? box2 : box1;
    // A colour special needs a colour to act on, and types from 8 up are not colours, so such a
    // swap is refused.
    if (special->m_specialType == SpecialType::Color_Clear && other->m_type >= 8) return false;

    if (flag && gameControl->InBoard(special->m_row, special->m_col)) {
        gameControl->Status_Arr[special->m_row][special->m_col] = kPrepareToClear;
    }
    return true;
}

// --- hits next to a match ---------------------------------------------------------------------

void GameMatch::MatchObstacle() {
    const GameControl& gc = *gameControl;
    const int w = std::min(gc.Row_InMap, kBoardMax);
    const int h = std::min(gc.Col_InMap, kBoardMax);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (gc.Status_Arr[x][y] > kBuildSpecial && !HasCage(x, y)) MatchObstacle(x, y);
        }
    }
}

void GameMatch::MatchObstacle(int r, int c) {
    const BaseBox* box = BoxAt(r, c);
    // A cell whose piece has already been drawn away gives no hits, nor does an iced piece. The
    // type is passed on because some obstacles react only to certain colours.
    if (!box || box->iceLv > 0) return;
    const int type = box->m_type;
    MatchObstacle2(r + 1, c, type);
    MatchObstacle2(r - 1, c, type);
    MatchObstacle2(r, c - 1, type);
    MatchObstacle2(r, c + 1, type);
}

void GameMatch::MatchObstacle2(int r, int c, int type) {
    // Neighbours that are matched themselves, with a status above 2, are skipped: they are already
    // being cleared.
    if (!CheckAvail(r, c)) return;
    GameControl& gc = *gameControl;
    bool hit = false;
    // The first thing found decides: an obstacle hides a cover, and a cover hides the piece. An
    // obstacle that refuses the colour therefore ends the test without a hit on anything else in
    // the cell.
    if (Obstacle* obstacle = gc.Obstacle_Arr[r][c].Get()) {
        if (obstacle->m_kind == 1 && obstacle->m_type == 2) {  // cloth: only a colour still on it
            auto* cloth = dynamic_cast<BigObstacle*>(obstacle);
            hit = cloth && cloth->ExistType(type);
        } else if (obstacle->m_kind == 7) {  // colour carton: only its own colour
            hit = obstacle->m_type == type;
        } else {
            hit = true;
        }
    } else if (HasCover(r, c)) {
        hit = true;
    } else if (const BaseBox* box = BoxAt(r, c); box && !HasCage(r, c)) {
        const bool takesHits = box->m_type == 8 &&
            (box->m_kind == BaseBox::kColour || box->m_kind == BaseBox::kJelly || box->m_kind == BaseBox::kGrassBag);
        // A piece wrapped in rubber takes hits whatever its type, although CheckSame keeps it out
        // of matches.
        hit = takesHits || box->rubberLv >= 1;
    }
    // Sets a mark rather than adding to a count, so an obstacle touched by three matched pieces
    // still gets a single hit mark.
    if (hit) gc.ObsStatus_Arr[r][c] = kHitMark;
}
