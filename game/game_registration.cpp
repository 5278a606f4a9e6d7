#include "game/game_registration.h"

#include "game/core/auto_destroy.h"
#include "game/core/donot_destry.h"
#include "game/core/jiangpai.h"
#include "game/core/loading.h"
#include "game/core/setting_music.h"
#include "game/core/video_tool.h"
#include "game/match3/combo.h"
#include "game/match3/game_control.h"
#include "game/match3/game_tool.h"
#include "game/match3/level_badges.h"
#include "game/match3/target_layer.h"
#include "game/home/buy_panel.h"
#include "game/home/open_buy_button.h"
#include "game/home/progress_bar.h"
#include "game/home/select_panel.h"
#include "game/home/step_mgr.h"
#include "game/home/step_obj.h"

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
    // Rooms: the room scene, its items and the step purchase.
    StepMgr::Register();
    StepObj::Register();
    OpenBuyButton::Register();
    BuyPanel::Register();
    SelectPanel::Register();
    ProgressBar::Register();
}
