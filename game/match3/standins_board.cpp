// STAND-INS for the board building, until the real pieces land. Delete this
// whole file when they do; each block says what replaces it.
#include <string>
#include <vector>

#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/AudioManger.h"
#include "game/match3/game_control.h"
#include "game/match3/map_ground.h"
#include "game/match3/target_layer.h"

// --- stand-in: the goal banner "Prefabs/TargetLayer" (level banners) --------------------
// Makes the banner under the controller's parent, stores it in m_targetLayer,
// fills and lays out its slots like the goal panel's and deactivates it.
void BoardStandInSetUpTargetLayer(GameControl& control) {
    control.m_targetLayer = eng::InstantiatePrefab<TargetLayer>("Prefabs/TargetLayer", control.GetNode()->Parent());
    TargetLayer* banner = control.m_targetLayer.Get();
    if (!banner) return;
    const std::vector<Target>& targets = control.Map().targets;
    for (size_t i = 0; i < targets.size() && i < 2; ++i) {
        if (i < banner->targetBoxs.size()) {
            if (eng::Image* icon = banner->targetBoxs[i].Get()) icon->SetSprite("m3game/target/" + std::to_string(targets[i].type));
        }
        if (i < banner->targetText.size()) {
            if (eng::Text* count = banner->targetText[i].Get()) count->SetText(std::to_string(targets[i].num));
        }
    }
    if (targets.size() == 1) {
        if (!banner->targetBoxs.empty() && banner->targetBoxs[0]) banner->targetBoxs[0]->GetNode()->SetLocalPosition({150, -127, 0});
        if (banner->targetBoxs.size() > 1 && banner->targetBoxs[1]) banner->targetBoxs[1]->GetNode()->SetActive(false);
    }
    banner->GetNode()->SetActive(false);
}

// --- stand-in: GameDoObj.JihuoBorad / JihuoOilBorad (board-object hits) ----------------
void BoardStandInJihuoBorad(GameControl& control) {
    if (MapGround* layer = control.m_grassLayer.Get()) layer->JihuoBorad(control.Row_InMap, control.Col_InMap, control.GrassBg_Arr);
}

void BoardStandInJihuoOilBorad(GameControl& control) {
    if (MapGround* layer = control.m_grassLayer.Get()) layer->JihuoBorad(control.Row_InMap, control.Col_InMap, control.OilBg_Arr);
}

// --- stand-in: the sound player (AudioManger.PlaySound) --------------------------------
void BoardStandInPlaySound(const std::string& name) { AudioManger::getInstance().PlaySound(name); }

// --- stand-in: prefab registration of the UI's Image -----------------------------------
// The board's templates put Images on their nodes; the engine registers none yet.
void BoardStandInRegisterUiComponents() {
    if (eng::Components().Find("Image")) return;
    eng::RegisterComponent<eng::Image>("Image")
        .Field("sprite", &eng::Image::sprite)
        .Field("color", &eng::Graphic::color)
        .Field("raycastTarget", &eng::Graphic::raycastTarget);
}
