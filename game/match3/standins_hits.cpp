// STAND-INS for what the board-object hits call and other parts of the game
// own: the obstacles' redraws, the hit effects, the goal tick, the row and
// column of a burst grass bag, and the machines. Each block is the smallest
// working definition; delete a block when its real one arrives (a merge that
// brings it makes the block a duplicate).
#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/match3/game_action.h"
#include "game/match3/game_clear.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/obstacle.h"

// --- STAND-IN (owner: machines and turn upkeep): a full bubble machine and a gift box's special ---
void GameDoObj::DoBubbleMachine(int r, int c) {
    eng::LogDebug("GameDoObj: bubble machine at (" + std::to_string(r) + ", " + std::to_string(c) + ") is full");
}
void GameDoObj::JumpSpecial(int r, int c) {
    eng::LogDebug("GameDoObj: gift box at (" + std::to_string(r) + ", " + std::to_string(c) + ") opened");
}
