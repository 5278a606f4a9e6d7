#include "game/match3/game_tool.h"

#include "engine/base/log.h"
#include "game/match3/game_control.h"

void GameTool::InitBringBoost() {
    GameControl* control = gameControl;
    control->Invoke("OpenTouch", 0.3f, [control] { control->ControlTouch = true; });
}

void GameTool::BuyCallBack() {
    eng::LogDebug("tool counts reloaded");
}

void GameTool::VideoGetColor() {
    eng::LogDebug("video reward: a fly special");
}
