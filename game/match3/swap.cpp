// The swap of two neighbouring pieces. The swap is tested on the grid first:
// one that makes no match and moves no usable special plays out and back and
// costs nothing; a valid one costs a move and starts the match rules and the
// clear cycle when its animation ends.
#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "game/core/audio_manger.h"
#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/board_cell.h"
#include "game/match3/game_clear.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/game_guide.h"
#include "game/match3/obstacle.h"
#include "game/match3/game_match.h"

namespace {

constexpr float kSwapSeconds = 0.2f;
constexpr float kBumpSeconds = 0.15f;
constexpr float kBumpUnits = 12;

struct Step {
    int dx, dy;
};

// m_row is the x index of the grids and m_col the y index, so Left and Right change the row while
// Up raises the column by one. The return after the switch covers a value outside the enum with a
// step of nothing.
Step StepOf(Direction direction) {
    switch (direction) {
        case Direction::Left: return {-1, 0};
        case Direction::Down: return {0, -1};
        case Direction::Right: return {1, 0};
        case Direction::Up: return {0, 1};
    }
    return {0, 0};
}

// A piece still bouncing from its fall or bumping stops and stands in its
// cell, so the swap's move is the only one on it.
void SettleOnCell(GameControl& gc, BaseBox* box) {
    if (!box) return;
    eng::Node* node = box->GetNode();
    // The kill comes before the position and scale are set, since a tween still running would
    // overwrite both on its next update.
    eng::Tweens::Kill(node);
    box->m_moveTween = eng::Sequence();
    node->SetLocalPosition(gc.GetPoint(box->m_row, box->m_col));
    node->SetLocalScale({1, 1, 1});
}

}  // namespace

// Returns the cell beside box1 as grid indices, not as a point on screen, or (-1, -1) when that
// cell can't take part in a swap. The board test must stay first, because the tests after it index
// the arrays with x and y.
eng::Vec2 GameControl::GetBox2ByDirection(BaseBox* box1, Direction direction) {
    const eng::Vec2 none{-1, -1};
    if (!box1) return none;
    const Step step = StepOf(direction);
    const int x = box1->m_row + step.dx;
    const int y = box1->m_col + step.dy;
    if (!InBoard(x, y)) return none;
    if (Obstacle_Arr[x][y] || IsCoveredCell(*this, x, y)) return none;
    if (IsHeldPiece(Box_Arr[x][y].Get())) return none;
    if (ChessBoard_Arr[x][y] != 0) return none;
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Plays a bump against a neighbour that can't be swapped and leaves the grid alone. For Left the
// piece is squashed to 0.8 in x while it moves 12 units to the left, then both are undone, 0.3 s
// in all.
void GameControl::NotSwapAction(BaseBox* box1, Direction direction) {
    eng::LogDebug("notSwapAction");
    if (!box1) return;
    eng::Node* node = box1->GetNode();
    const Step step = StepOf(direction);
    const eng::Vec3 home = GetPoint(box1->m_row, box1->m_col);
    const eng::Vec3 squash = step.dx != 0 ? eng::Vec3{0.8f, 1, 1} : eng::Vec3{1, 0.8f, 1};
    const eng::Vec3 toward{static_cast<float>(step.dx) * kBumpUnits, static_cast<float>(step.dy) * kBumpUnits, 0};
    eng::Tweens::NewSequence()
        .Append(eng::Tweens::ScaleTo(node, squash, kBumpSeconds))
        .Join(eng::Tweens::MoveLocal(node, home + toward, kBumpSeconds))
        .Append(eng::Tweens::ScaleTo(node, 1.0f, kBumpSeconds))
        .Join(eng::Tweens::MoveLocal(node, home, kBumpSeconds))
        .SetTarget(node);
}

// Exchanges two cells and keeps each piece's own m_row and m_col in step with the grid. The old
// cell is read before anything is written. An empty second cell is allowed: box1 moves there and
// leaves its old cell empty. No tween is started here, and row2 and col2 must be on the board.
void GameControl::ChangeBoxWithBox(BaseBox* box1, int row2, int col2) {
    if (!box1) return;
    const int row1 = box1->m_row;
    const int col1 = box1->m_col;
    BaseBox* box2 = Box_Arr[row2][col2].Get();
    Box_Arr[row2][col2] = box1;
    Box_Arr[row1][col1] = box2;
    box1->m_row = row2;
    box1->m_col = col2;
    if (box2) {
        box2->m_row = row1;
        box2->m_col = col1;
    }
}

void GameControl::ChangeBoxWithBox(BaseBox* box1, BaseBox* box2) {
    if (!box1 || !box2) return;
    ChangeBoxWithBox(box1, box2->m_row, box2->m_col);
}

// Tries the swap on the real grid and puts it back before returning, so the board is unchanged
// afterwards.
bool GameControl::SwapAccepted(BaseBox* box1, int x2, int y2, bool* special) {
    if (special) *special = false;
    if (!box1 || !InBoard(x2, y2)) return false;
    const int x1 = box1->m_row;
    const int y1 = box1->m_col;
    BaseBox* box2 = Box_Arr[x2][y2].Get();
    ChangeBoxWithBox(box1, x2, y2);
    // Runs before the match tests and outside their short circuit, so that *special is right even
    // when a plain match already makes the swap valid.
    const bool moves = gameMatch->MatchSpical(box1, box2, false);
    const bool valid = gameMatch->MatchItem(x1, y1, false) || gameMatch->MatchItem(x2, y2, false) || moves;
    // box1 now stands at (x2, y2), so sending it to (x1, y1) is the exact reverse of the first
    // exchange.
    ChangeBoxWithBox(box1, x1, y1);
    if (special) *special = moves;
    return valid;
}

// The target must be a cell of the board, because the arrays are indexed with it before
// SwapAccepted checks it.
void GameControl::SwapCenter(BaseBox* box1, int x2, int y2) {
    if (!box1) return;
    const int x1 = box1->m_row;
    const int y1 = box1->m_col;

    if (GuideSwitch) {
        if (Guide_Arr[x1][y1] != 1 || Guide_Arr[x2][y2] != 1) {
            ControlTouch = true;  // the tutorial step allows no other swap
            return;
        }
        GuideSwitch = false;
        Guide_Arr[x1][y1] = 0;
        Guide_Arr[x2][y2] = 0;
        gameGuide->HideGuide();
    }

    ControlTouch = false;
    BaseBox* box2 = Box_Arr[x2][y2].Get();
    // Both pieces are settled while they still hold their old cells; after the exchange GetPoint
    // would put them straight at their destinations.
    SettleOnCell(*this, box1);
    SettleOnCell(*this, box2);
    box1->GetNode()->SetAsLastSibling();

    bool special = false;
    const bool valid = SwapAccepted(box1, x2, y2, &special);
    // The grid takes the new order at once and the tweens below only bring the pictures after it.
    if (valid) ChangeBoxWithBox(box1, x2, y2);

    // Handles go into the delayed call because either piece may be destroyed during the animation;
    // Get is asked again when it ends.
    const eng::Handle<BaseBox> h1 = box1;
    const eng::Handle<BaseBox> h2 = box2;
    if (!valid) {
        eng::Node* n1 = box1->GetNode();
        eng::Tweens::NewSequence()
            .Append(eng::Tweens::MoveLocal(n1, GetPoint(x2, y2), kSwapSeconds))
            .Append(eng::Tweens::MoveLocal(n1, GetPoint(x1, y1), kSwapSeconds))
            .SetTarget(n1);
        if (box2) {
            eng::Node* n2 = box2->GetNode();
            eng::Tweens::NewSequence()
                .Append(eng::Tweens::MoveLocal(n2, GetPoint(x1, y1), kSwapSeconds))
                .Append(eng::Tweens::MoveLocal(n2, GetPoint(x2, y2), kSwapSeconds))
                .SetTarget(n2);
        }
        AudioManger::getInstance().PlaySound("m_swap", 2);
        // Input opens when the pieces are back, even if one of them is gone by then.
        eng::Tweens::DelayedCall(2 * kSwapSeconds, [this] { ControlTouch = true; }).SetTarget(this);
        return;
    }

    // A moved special takes grass from one of the two cells to the other. If both have it, only
    // the first branch runs.
    if (special && GrassBg_Arr[x1][y1]) {
        gameDoObj->SetGrassBg(x2, y2);
    } else if (special && GrassBg_Arr[x2][y2]) {
        gameDoObj->SetGrassBg(x1, y1);
    }
    if (box2) eng::Tweens::MoveLocal(box2->GetNode(), GetPoint(x1, y1), kSwapSeconds);
    eng::Tweens::MoveLocal(box1->GetNode(), GetPoint(x2, y2), kSwapSeconds);

    // The swap's end, when box1 arrives (held by the controller, so a piece
    // lost on the way cannot leave the board locked).
    eng::Tweens::DelayedCall(kSwapSeconds, [this, h1, h2, x1, y1, x2, y2] {
        m_moveNum -= 1;
        isExtendOil = true;
        SetMove();
        BaseBox* b1 = h1.Get();
        BaseBox* b2 = h2.Get();
        // When this returns true, the ordinary match rules are skipped and the clear pass waits
        // for m_superTime instead.
        if (!gameClear->MatchSuper(b1, b2)) {
            gameMatch->MatchItem(x1, y1, true);
            gameMatch->MatchItem(x2, y2, true);
            gameMatch->MatchSpical(b1, b2, true);
            gameMatch->MatchObstacle();
            gameDoObj->DoIceMachine();
            // Comes after the rules above, so the clear pass starts from what they left on the
            // board.
            DoClear();
            return;
        }
        if (m_superTime > 0) {
            eng::Tweens::DelayedCall(m_superTime, [this] {
                // Reset before the clear pass, so this wait isn't still set for whatever that pass
                // starts.
                m_superTime = -1;
                DoClear();
            }).SetTarget(this);
        }
    }).SetTarget(this);
}
