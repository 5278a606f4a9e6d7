// STAND-INS for the board building, until the real pieces land. Delete this
// whole file when they do; each block says what replaces it.
#include <memory>
#include <string>

#include "engine/prefab/component_registry.h"
#include "engine/ui/image.h"
#include "game/match3/game_action.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/game_match.h"
#include "game/match3/map_ground.h"

// --- stand-in: the level controller's own code (game_control.cpp) ----------------------
// Only what the board building and its tests need: the start values of the
// grids, the running controller's static, and the cell centres.
class GameDown {};
class GameClear {};
class GameFinish {};
class GameTool {};
class GameGuide {};

GameControl::GameControl() {
    for (auto& column : Status_Arr) column.fill(_Available_);
}

GameControl::~GameControl() {
    if (gameControl == this) gameControl = nullptr;
}

void GameControl::Awake() {
    gameControl = this;
    gameMatch = std::make_unique<GameMatch>(this);
    gameDoObj = std::make_unique<GameDoObj>(this);
    gameAction = std::make_unique<GameAction>(this);
}

void GameControl::OnDestroy() {
    if (gameControl == this) gameControl = nullptr;
}

eng::Vec3 GameControl::GetPoint(int r, int c) const {
    return {40 + (static_cast<float>(r) - static_cast<float>(Row_InMap) * 0.5f) * 80,
            40 + (static_cast<float>(c) - static_cast<float>(Col_InMap) * 0.5f) * 80, 0};
}

void GameControl::ShowTarget() {}

// --- stand-in: the goal banner "Prefabs/TargetLayer" (level banners) --------------------
// The real code makes the banner under the controller's parent, stores it in
// m_targetLayer, fills and lays out its slots like the goal panel's and deactivates it.
void BoardStandInSetUpTargetLayer(GameControl& /*control*/) {}

// --- stand-in: GameDoObj.JihuoBorad / JihuoOilBorad (board-object hits) ----------------
void BoardStandInJihuoBorad(GameControl& control) {
    if (MapGround* layer = control.m_grassLayer.Get()) layer->JihuoBorad(control.Row_InMap, control.Col_InMap, control.GrassBg_Arr);
}

void BoardStandInJihuoOilBorad(GameControl& control) {
    if (MapGround* layer = control.m_grassLayer.Get()) layer->JihuoBorad(control.Row_InMap, control.Col_InMap, control.OilBg_Arr);
}

// --- stand-in: the sound player (AudioManger.PlaySound) --------------------------------
void BoardStandInPlaySound(const std::string& /*name*/) {}

// --- stand-in: prefab registration of the UI's Image -----------------------------------
// The board's templates put Images on their nodes; the engine registers none yet.
void BoardStandInRegisterUiComponents() {
    if (eng::Components().Find("Image")) return;
    eng::RegisterComponent<eng::Image>("Image")
        .Field("sprite", &eng::Image::sprite)
        .Field("color", &eng::Graphic::color)
        .Field("raycastTarget", &eng::Graphic::raycastTarget);
}
