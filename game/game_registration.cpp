#include "game/game_registration.h"

#include "game/core/auto_destroy.h"
#include "game/core/donot_destry.h"
#include "game/core/jiangpai.h"
#include "game/core/loading.h"
#include "game/core/setting_music.h"
#include "game/core/video_tool.h"
#include "game/economy/fuhuo_layer.h"
#include "game/economy/lian_sheng_tip.h"
#include "game/economy/lose_layer.h"
#include "game/economy/prop_layer.h"
#include "game/economy/start_layer.h"
#include "game/match3/combo.h"
#include "game/match3/game_control.h"
#include "game/match3/game_tool.h"
#include "game/match3/level_badges.h"
#include "game/match3/target_layer.h"

void RegisterGameComponents() {
    // Core services and small components.
    AutoDestroy::Register();
    DonotDestry::Register();
    Loading::Register();
    SettingMusic::Register();
    Jiangpai::Register();
    VideoTool::Register();
    // The level scene.
    GameControl::Register();
    GameControl::RegisterBoardComponents();
    TargetLayer::Register();
    Combo::Register();
    DifficultyImage::Register();
    AddStep::Register();
    ToolPanelCtrl::Register();
    // Banners: the win-streak tip and the booster purchase popup the tool buttons open.
    LianShengTip::Register();
    PropLayer::Register();  // STAND-IN (owner: lives)
    // Start and lose: the level start popup, the lose popup and the revive
    // offer, which the level end opens from now on.
    BoosterRowLayer::RegisterRow();
    StartLayer::Register();
    LoseLayer::Register();
    FuhuoLayer::Register();
    LevelEndPopups::Install(std::make_unique<EconomyLevelEndPopups>());
}
