#include "game/match3/game_finish.h"

#include "engine/base/log.h"

void GameFinish::ShowTip() {
    eng::LogDebug("hint due");
}
