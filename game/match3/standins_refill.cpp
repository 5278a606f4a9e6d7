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

// --- STAND-IN: GameClear.MatchSuper (special combinations) ------------------------------------
// No swap is a combination yet.
bool GameClear::MatchSuper(BaseBox* /*box1*/, BaseBox* /*box2*/) {
    return false;
}

// --- STAND-IN: GameDoObj (turn upkeep of machines, oil and jewelry) ---------------------------
// The 2 x 2 obstacles are re-armed, so that each takes a hit per refill;
// nothing else happens between turns yet.

void GameDoObj::SetBigObjCan() {
    GameControl& gc = *gameControl;
    for (int y = 0; y < Height(gc); ++y) {
        for (int x = 0; x < Width(gc); ++x) {
            Obstacle* obs = gc.Obstacle_Arr[x][y].Get();
            if (obs && obs->m_kind == Obstacle::kBig) obs->m_can = true;
        }
    }
}
void GameDoObj::ExtendOil() {
    gameControl->isExtendOil = false;
}
void GameDoObj::ResetJewelry() {}
void GameDoObj::DoIceMachine() {}

// --- STAND-IN: GameGuide.HideGuide (in-level tutorial) -------------------------------------------
void GameGuide::HideGuide() {}

// --- STAND-IN: GameControl.UseTool (in-level tools) -----------------------------------------------
// No tool can be selected before the tools land.
void GameControl::UseTool(int /*x*/, int /*y*/) {}
