// The level controller's scene fields. mapGround and m_grassLayer are
// registered with MapGround, m_toolPanel with ToolPanelCtrl.
#include "engine/prefab/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/match3/game_control.h"

// Ties the controller's member variables to text names, so that a level scene can supply its
// nodes, prefab templates, images, texts and sprite paths by name. Only these references are
// listed; the grids, counters and helpers are left out because the controller sets them up itself
// while a level runs. OnEditerScene is registered as a method, which lets it be found by name as
// well.
void GameControl::Register() {
    // Each string is a key that has to agree with the scene data, odd spellings such as
    // m_targeText included, so renaming a member must leave its string alone.
    eng::RegisterComponent<GameControl>("GameControl")
        .Field("objLayer", &GameControl::objLayer)
        .Field("geziObj", &GameControl::geziObj)
        .Field("m_actionRoot", &GameControl::m_actionRoot)
        .Field("m_boardLayer", &GameControl::m_boardLayer)
        .Field("m_targetBg", &GameControl::m_targetBg)
        .Field("m_toolBg", &GameControl::m_toolBg)
        .Field("m_skipPanel", &GameControl::m_skipPanel)
        .Field("m_5MoveLeft", &GameControl::m_5MoveLeft)
        .Field("m_videoTool", &GameControl::m_videoTool)
        .Field("m_baseBox", &GameControl::m_baseBox)
        .Field("m_obstacle", &GameControl::m_obstacle)
        .Field("m_big_obs", &GameControl::m_big_obs)
        .Field("m_floor", &GameControl::m_floor)
        .Field("m_cage", &GameControl::m_cage)
        .Field("m_paopao", &GameControl::m_paopao)
        .Field("m_grass", &GameControl::m_grass)
        .Field("m_targetBox", &GameControl::m_targetBox)
        .Field("m_targeText", &GameControl::m_targeText)
        .Field("m_target_collect", &GameControl::m_target_collect)
        .Field("m_moveText", &GameControl::m_moveText)
        .Field("m_lvText", &GameControl::m_lvText)
        .Field("m_timeFlyObj", &GameControl::m_timeFlyObj)
        .Field("twoFlySp", &GameControl::twoFlySp)
        .Field("m_energyImage", &GameControl::m_energyImage)
        .Field("toolBtns", &GameControl::toolBtns)
        .Field("toolBgSp", &GameControl::toolBgSp)
        .Field("addSp", &GameControl::addSp)
        .Method("OnEditerScene", &GameControl::OnEditerScene);
}
