// STAND-INS for the swap, the clear pass and the refill, until the real
// definitions land. Each block is the smallest working definition of
// something another part of the game owns; delete a block when its real one
// arrives (a merge that brings it makes the block a duplicate).
#include <algorithm>

#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_action.h"
#include "game/match3/game_clear.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_guide.h"
#include "game/match3/obstacle.h"

namespace {

int Width(const GameControl& gc) {
    return std::min(gc.Row_InMap, kBoardMax);
}
int Height(const GameControl& gc) {
    return std::min(gc.Col_InMap, kBoardMax);
}

}  // namespace

// --- STAND-IN: GameClear (clear marking and specials) ------------------------------------------
// MarkAvail as the specials will use it. DoSpecial is where the blasts plug
// in: until they do, a marked special is cleared like a plain piece.

void GameClear::MarkAvail(int r, int c, int /*level*/) {
    GameControl& gc = *gameControl;
    if (!gc.InBoard(r, c)) return;
    int& status = gc.Status_Arr[r][c];
    if (status == GameControl::_Available_) {
        const BaseBox* box = gc.Box_Arr[r][c].Get();
        if (gc.Obstacle_Arr[r][c] || gc.PaoPao_Arr[r][c] || (box && box->m_type >= 8)) {
            gc.ObsStatus_Arr[r][c] = 3;
        } else {
            status = GameControl::_Prepare_To_Clear_;
        }
    } else if (status == GameControl::_Build_Special_) {
        status = GameControl::_Available_;
    }
}

float GameClear::DoSpecial() {
    GameControl& gc = *gameControl;
    for (int y = 0; y < Height(gc); ++y) {
        for (int x = 0; x < Width(gc); ++x) {
            BaseBox* box = gc.Box_Arr[x][y].Get();
            if (!box || gc.Cage_Arr[x][y] || box->iceLv > 0 || box->rubberLv > 0) continue;
            if (gc.Status_Arr[x][y] < GameControl::_Prepare_To_Clear_) continue;
            if (box->m_specialType != SpecialType::No_Clear) box->m_specialType = SpecialType::No_Clear;
        }
    }
    return -1;
}

bool GameClear::MatchSuper(BaseBox* /*box1*/, BaseBox* /*box2*/) {
    return false;
}

// --- STAND-IN: GameDoObj (board-object hits and turn upkeep) -----------------------------------
// Nothing breaks yet; what a hit protects stays on the board: a caged piece,
// a piece with ice or rubber, and the non-colour pieces go back to status 1.

void GameDoObj::DoCage() {
    GameControl& gc = *gameControl;
    for (int y = 0; y < Height(gc); ++y) {
        for (int x = 0; x < Width(gc); ++x) {
            if (!gc.Cage_Arr[x][y]) continue;
            if (gc.Status_Arr[x][y] <= GameControl::_Build_Special_ && gc.ObsStatus_Arr[x][y] != 3) continue;
            gc.Status_Arr[x][y] = GameControl::_Available_;
            gc.ObsStatus_Arr[x][y] = 1;
        }
    }
}

void GameDoObj::DoFloor() {}
void GameDoObj::DoObstacle() {}

void GameDoObj::DoIce() {
    GameControl& gc = *gameControl;
    for (int y = 0; y < Height(gc); ++y) {
        for (int x = 0; x < Width(gc); ++x) {
            const BaseBox* box = gc.Box_Arr[x][y].Get();
            if (!box) continue;
            const bool held = box->iceLv > 0 || box->rubberLv > 0 || box->m_type >= 8 || box->m_kind == BaseBox::kStone;
            if (!held) continue;
            if (gc.Status_Arr[x][y] < GameControl::_Prepare_To_Clear_ && gc.ObsStatus_Arr[x][y] != 3) continue;
            gc.Status_Arr[x][y] = GameControl::_Available_;
            gc.ObsStatus_Arr[x][y] = 1;
        }
    }
}

void GameDoObj::DoGrass() {}
bool GameDoObj::DoDuck() {
    return false;
}
void GameDoObj::SetBigObjCan() {}
void GameDoObj::ExtendOil() {
    gameControl->isExtendOil = false;
}
void GameDoObj::ResetJewelry() {}
void GameDoObj::DoIceMachine() {}

// --- STAND-IN: GameAction.BoxAction (board effects) ---------------------------------------------
void GameAction::BoxAction(int /*r*/, int /*c*/, int /*type*/) {}

// --- STAND-IN: GameFinish.CheckGame (level end) ----------------------------------------------------
// No level ends.
bool GameFinish::CheckGame() {
    return false;
}

// --- STAND-IN: GameGuide.HideGuide (in-level tutorial) -------------------------------------------
void GameGuide::HideGuide() {}

// --- STAND-IN: GameControl.UseTool (in-level tools) -----------------------------------------------
// No tool can be selected before the tools land.
void GameControl::UseTool(int /*x*/, int /*y*/) {}
