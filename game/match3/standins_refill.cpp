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

// --- STAND-IN: GameClear.MatchSuper (special combinations) ------------------------------------
// No swap is a combination yet.
bool GameClear::MatchSuper(BaseBox* /*box1*/, BaseBox* /*box2*/) {
    return false;
}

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
