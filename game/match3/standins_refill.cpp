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

// --- STAND-IN: GameDoObj (turn upkeep of machines, oil and jewelry) ---------------------------
// The 2 x 2 obstacles are re-armed, so that each takes a hit per refill;
// nothing else happens between turns yet.

void GameDoObj::SetBigObjCan() {
    GameControl& gc = *gameControl;
    for (int y = 0; y < gc.BoardHeight(); ++y) {
        for (int x = 0; x < gc.BoardWidth(); ++x) {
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
