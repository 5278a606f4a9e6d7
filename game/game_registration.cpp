#include "game/game_registration.h"

#include "game/editor/editer_scene.h"

#include "game/core/auto_destroy.h"
#include "game/core/donot_destry.h"
#include "game/core/jiangpai.h"
#include "game/core/language_image.h"
#include "game/core/life_mgr.h"
#include "game/core/load_text.h"
#include "game/core/loading.h"
#include "game/core/sdk_inter_face_tool.h"
#include "game/core/setting_music.h"
#include "game/core/video_tool.h"
#include "game/economy/buy_gold_pass.h"
#include "game/economy/season_layer.h"
#include "game/economy/fuhuo_layer.h"
#include "game/economy/gift_reward.h"
#include "game/economy/lian_sheng_tip.h"
#include "game/economy/life_layer.h"
#include "game/economy/lose_layer.h"
#include "game/economy/prop_layer.h"
#include "game/economy/reward_layer.h"
#include "game/economy/start_layer.h"
#include "game/economy/win_layer.h"
#include "game/home/dialog_mgr.h"
#include "game/home/main_panel.h"
#include "game/match3/combo.h"
#include "game/match3/game_control.h"
#include "game/match3/game_tool.h"
#include "game/match3/guide.h"
#include "game/match3/level_badges.h"
#include "game/match3/target_layer.h"
#include "game/home/buy_panel.h"
#include "game/home/open_buy_button.h"
#include "game/home/progress_bar.h"
#include "game/home/select_panel.h"
#include "game/home/step_mgr.h"
#include "game/home/step_obj.h"
#include "game/economy/shop_layer.h"
#include "game/economy/video_coin.h"

void RegisterGameComponents() {
    // Core services and small components.
    AutoDestroy::Register();
    DonotDestry::Register();
    Loading::Register();
    SettingMusic::Register();
    Jiangpai::Register();
    VideoTool::Register();
    LoadText::Register();
    LanguageImage::Register();
    // The level scene.
    GameControl::Register();
    GameControl::RegisterBoardComponents();
    TargetLayer::Register();
    Combo::Register();
    DifficultyImage::Register();
    AddStep::Register();
    ToolPanelCtrl::Register();
    // Banners: the win-streak tip.
    LianShengTip::Register();
    // Lives, rewards and the booster purchase popup.
    LifeMgr::Register();
    LifeLayer::Register();
    RewardLayer::Register();
    GiftReward::Register();
    PropLayer::Register();
    // Android bridge.
    SDKInterFaceTool::Register();
    // The win popup and the main room screen.
    WinLayer::Register();
    MainPanel::Register();
    // Tool bar: the look of the tool animation object.
    ToolAnimation::Register();
    // Rooms: the room scene, its items and the step purchase.
    StepMgr::Register();
    StepObj::Register();
    OpenBuyButton::Register();
    BuyPanel::Register();
    SelectPanel::Register();
    ProgressBar::Register();
    // The level start popup, the lose popup and the revive
    // offer, which the level end opens from now on.
    BoosterRowLayer::RegisterRow();
    StartLayer::Register();
    LoseLayer::Register();
    FuhuoLayer::Register();
    LevelEndPopups::Install(std::make_unique<EconomyLevelEndPopups>());
    // Story: the story dialogs of the main screen.
    DialogMgr::Register();
    // Editor: the level editor scene, its cells and its message box.
    EditerScene::Register();
    // Shop: the shop, the packs and the video offers.
    ShopLayer::Register();
    PackLayer::Register();
    PackTimer::Register();
    VideoCoin::Register();
    VideoFixture::Register();
    // Pass: the season screen, its cells and the gold pass pages.
    SeasonLayer::Register();
    PassItem::Register();
    BuyGoldPass::Register();
    GoldPassGuide::Register();
    // Tutorial: the overlay shared by the level, the start popup and the main screen.
    Guide::Register();
}
