/*
 * Turns pointer events on one board cell into a tool use, a fired special or a swap request to the
 * level controller. A press notes its position and sets MoveTouch, a drag spends that flag on at
 * most one swap, and the end of the drag sets it again. Presses and drags are ignored while the
 * controller's ControlTouch is off. The two helpers for held pieces and covered cells keep both
 * double taps and drags away from them.
 */
#include "game/match3/board_cell.h"

#include <cmath>

#include "engine/prefab/component_registry.h"
#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_clear.h"
#include "game/match3/game_control.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_guide.h"
#include "game/match3/obstacle.h"

void Board::Register() {
    eng::RegisterComponent<Board>("Board").Field("row", &Board::row).Field("col", &Board::col);
}

bool IsHeldPiece(const BaseBox* box) {
    return box && (box->m_kind == BaseBox::kStone || box->iceLv > 0 || box->rubberLv > 0);
}

bool IsCoveredCell(const GameControl& gc, int x, int y) {
    return gc.PaoPao_Arr[x][y] || gc.Cage_Arr[x][y];
}

bool Board::DragDirection(eng::Vec2 d, Direction* direction) {
    // A drag of (4, -3) is still too short, while (5, -3) gives Right. On a tie such as (5, 5) the
    // vertical axis wins, giving Up.
    if (std::fabs(d.x) <= kDragPixels && std::fabs(d.y) <= kDragPixels) return false;
    if (std::fabs(d.x) > std::fabs(d.y)) {
        *direction = d.x < 0 ? Direction::Left : Direction::Right;
    } else {
        *direction = d.y > 0 ? Direction::Up : Direction::Down;
    }
    return true;
}

void Board::OnPointerDown(const eng::PointerEventData& e) {
    GameControl* gc = GameControl::gameControl;
    if (!gc || !gc->InBoard(row, col)) return;
    if (!gc->ControlTouch) {
        // A press made while the board is busy never starts a swap, even if
        // the finger is still down when input opens.
        MoveTouch = false;
        return;
    }
    MoveTouch = true;
    BeginPoint = e.position;
    gc->gameFinish->HideTip();

    // An index of -1 means no tool is selected. Using one takes up the whole press, so the same
    // finger can't go on to swap.
    if (gc->m_toolIndex != -1 && gc->ChessBoard_Arr[row][col] == 0) {
        MoveTouch = false;
        gc->UseTool(row, col);
        return;
    }
    if (IsHeldPiece(gc->Box_Arr[row][col].Get()) || IsCoveredCell(*gc, row, col)) return;
    if (!IsDbClick()) return;

    // A double tap on a special fires it at the cost of a move.
    if (gc->GuideSwitch) {
        gc->GuideSwitch = false;
        gc->Guide_Arr[row][col] = 0;
        gc->gameGuide->HideGuide();
    }
    MoveTouch = false;
    gc->m_moveNum -= 1;
    gc->SetMove();
    // Closed before the clear starts, so no cell accepts another press or drag meanwhile.
    gc->ControlTouch = false;
    gc->gameClear->MarkAvail(row, col, 0);
    gc->DoClear();
}

bool Board::IsDbClick() {
    const GameControl* gc = GameControl::gameControl;
    const BaseBox* box = gc ? gc->Box_Arr[row][col].Get() : nullptr;
    // A colour special is left out, so a double tap never fires it.
    if (!box || box->m_specialType == SpecialType::No_Clear || box->m_specialType == SpecialType::Color_Clear) {
        return false;
    }
    // After a tap at 0 s, one at 0.3 s counts as the second; at 0.6 s DoDbClick has cleared the
    // flag and a new window opens.
    if (m_dbClick) return true;
    m_dbClick = true;
    Invoke("DoDbClick", kDoubleTapSeconds, &Board::DoDbClick);
    return false;
}

void Board::DoDbClick() {
    m_dbClick = false;
}

void Board::OnDrag(const eng::PointerEventData& e) {
    GameControl* gc = GameControl::gameControl;
    if (!gc || !gc->ControlTouch || !MoveTouch || !gc->InBoard(row, col)) return;
    BaseBox* box = gc->Box_Arr[row][col].Get();
    if (!box || IsHeldPiece(box) || IsCoveredCell(*gc, row, col)) return;

    // Screen pixels run downward; the board's y runs upward.
    const eng::Vec2 upward{e.position.x - BeginPoint.x, BeginPoint.y - e.position.y};
    Direction direction = Direction::Up;
    if (!DragDirection(upward, &direction)) return;

    // Spent before the request, so further moves of the same drag ask for nothing more, even when
    // there was no partner.
    MoveTouch = false;
    const eng::Vec2 partner = gc->GetBox2ByDirection(box, direction);
    // A negative coordinate means there is no cell to swap with in that direction.
    if (partner.x < 0 || partner.y < 0) {
        gc->NotSwapAction(box, direction);
    } else {
        gc->SwapCenter(box, static_cast<int>(partner.x), static_cast<int>(partner.y));
    }
}

void Board::OnEndDrag(const eng::PointerEventData& /*e*/) {
    MoveTouch = true;
}
