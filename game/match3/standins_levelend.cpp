// STAND-INS for what the level end calls before its owners land: the plain-piece
// list of the tools and the win interstitial of the Android bridge. Each block
// is the smallest working definition; delete a block when its real one arrives
// (a merge that brings it makes the block a duplicate).
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/core/sdk_api_tool_class.h"
#include "game/match3/base_box.h"
#include "game/match3/game_control.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_tool.h"

// --- STAND-IN (owner: tools): GameTool.InitBoxList and GetBoxByList ------------------------------
std::vector<BaseBox*> GameTool::InitBoxList() {
    GameControl& gc = *gameControl;
    std::vector<BaseBox*> list;
    const int w = std::min(gc.Row_InMap, kBoardMax);
    const int h = std::min(gc.Col_InMap, kBoardMax);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            BaseBox* box = gc.Box_Arr[x][y].Get();
            if (!box || !gc.gameFinish->CheckCanMove(x, y)) continue;
            if (box->m_kind != BaseBox::kColour || box->m_type > 6 || box->m_type < 1) continue;
            if (box->m_specialType != SpecialType::No_Clear || gc.Status_Arr[x][y] != GameControl::_Available_)
                continue;
            list.push_back(box);
        }
    }
    return list;
}

BaseBox* GameTool::GetBoxByList(std::vector<BaseBox*>& boxList) {
    if (boxList.empty()) return nullptr;
    const int pick = eng::Random::Shared().Range(0, static_cast<int>(boxList.size()));
    BaseBox* box = boxList[static_cast<size_t>(pick)];
    boxList.erase(boxList.begin() + pick);
    return box;
}

// --- STAND-IN (owner: Android bridge): SDKApiToolClass.getLevelWin and showInterstitial ----------
// No win interstitial until the bridge's ad rules land.
int SDKApiToolClass::getLevelWin() {
    return INT_MAX;
}
void SDKApiToolClass::showInterstitial(const std::string& placement) {
    eng::LogDebug("interstitial \"" + placement + "\" not shown: no ads in this build");
}
