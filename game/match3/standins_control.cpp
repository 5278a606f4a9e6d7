// Stand-ins for what other changes define, so that the level scene runs now:
// - GameControl::InitMap: goes with the board building (board_building.cpp);
//   this one builds only the goals, the moves, the size and the board codes;
// - GameControl::GroundLayerNode: goes with MapGround;
// - GameControl::MakeGameMatch: goes with GameMatch (game_match.cpp).
// Delete each definition here when its real one lands.
#include <algorithm>
#include <string>

#include "engine/prefab/prefab.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/SaveManager.h"
#include "game/core/global.h"
#include "game/match3/game_control.h"
#include "game/match3/target_layer.h"

std::shared_ptr<GameMatch> GameControl::MakeGameMatch(GameControl*) { return nullptr; }

eng::Node* GameControl::GroundLayerNode(const eng::Handle<MapGround>&) { return nullptr; }

namespace {

template <class T>
T* Slot(const std::vector<eng::Handle<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

void ShowGoal(eng::Image* icon, eng::Text* count, const Target& goal) {
    if (icon) icon->SetSprite("m3game/target/" + std::to_string(goal.type));
    if (count) count->SetText(std::to_string(goal.num));
}

}  // namespace

void GameControl::InitMap() {
    const MapData& map = Map();

    // Goals and the goal banner.
    m_targetLayer = eng::InstantiatePrefab<TargetLayer>("Prefabs/TargetLayer", GetNode()->Parent());
    m_collectTargets = map.targets;
    m_targetNum = static_cast<int>(map.targets.size());
    m_targetCounts = {};
    m_targetCounts2 = {};
    for (size_t i = 0; i < map.targets.size() && i < m_targetCounts.size(); ++i) {
        const Target& goal = map.targets[i];
        m_targetCounts[i] = m_targetCounts2[i] = goal.num;
        ShowGoal(Slot(m_targetBox, i), Slot(m_targeText, i), goal);
        if (m_targetLayer) ShowGoal(Slot(m_targetLayer->targetBoxs, i), Slot(m_targetLayer->targetText, i), goal);
        if (goal.type == 13) m_remainNutNums = goal.num;
    }
    if (m_targetNum == 1) {
        if (eng::Image* slot = Slot(m_targetBox, 0)) {
            eng::Vec3 p = slot->GetNode()->LocalPosition();
            p.y = 39;
            slot->GetNode()->SetLocalPosition(p);
        }
        if (eng::Image* slot = Slot(m_targetBox, 1)) slot->GetNode()->SetActive(false);
        if (m_targetLayer) {
            if (eng::Image* slot = Slot(m_targetLayer->targetBoxs, 0)) slot->GetNode()->SetLocalPosition({150, -127, 0});
            if (eng::Image* slot = Slot(m_targetLayer->targetBoxs, 1)) slot->GetNode()->SetActive(false);
        }
    }
    if (m_targetLayer) m_targetLayer->GetNode()->SetActive(false);
    Invoke("ShowTarget", 1.0f, &GameControl::ShowTarget);
    if (SaveManager::Instance().GetSingleData().buyGoldPass && m_timeFlyObj && !twoFlySp.empty()) {
        if (auto* picture = m_timeFlyObj->GetComponent<eng::Image>()) {
            picture->SetSprite(twoFlySp);
            picture->SetNativeSize();
        }
    }

    // Moves and the level label.
    m_moveNum = map.move;
    if (m_moveText) m_moveText->SetText(std::to_string(m_moveNum));
    if (m_lvText) m_lvText->SetText("lv " + std::to_string(Global::curLevel));

    // Size and board codes.
    Col_InMap = map.height;
    Row_InMap = map.width;
    for (int x = 0; x < Row_InMap; ++x) {
        for (int y = 0; y < Col_InMap; ++y) ChessBoard_Arr[x][y] = map.BoardCodeAt(x, y);
    }
}
