#include "game/match3/game_clear.h"

#include "engine/base/log.h"
#include "game/match3/game_control.h"

void GameClear::FlyEnergy() {
    eng::LogDebug("energy fly released");
    gameControl->ResetEnergy();
}
