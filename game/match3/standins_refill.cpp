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

// --- STAND-IN: GameGuide.HideGuide (in-level tutorial) -------------------------------------------
void GameGuide::HideGuide() {}
