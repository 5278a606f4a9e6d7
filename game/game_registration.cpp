#include "game/game_registration.h"

#include "game/core/AutoDestroy.h"
#include "game/core/Jiangpai.h"
#include "game/core/Loading.h"
#include "game/core/VideoTool.h"
#include "game/match3/game_control.h"
#include "game/match3/target_layer.h"

void RegisterGameComponents() {
    // Core services and small components.
    AutoDestroy::Register();
    Loading::Register();
    Jiangpai::Register();
    VideoTool::Register();
    // The level scene.
    GameControl::Register();
    TargetLayer::Register();
}
