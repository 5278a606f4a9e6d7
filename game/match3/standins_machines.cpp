// STAND-INS for what the machines and the gift box call before its owner
// lands: the lists of plain pieces. Delete a block when its real one arrives
// (a merge that brings it makes the block a duplicate).
#include <algorithm>

#include "engine/base/random.h"
#include "game/match3/base_box.h"
#include "game/match3/game_control.h"
#include "game/match3/game_finish.h"
#include "game/match3/game_tool.h"

// --- STAND-IN (owner: tools): GameTool.InitBoxList, InitNotBubbleBoxList, GetBoxByList ------------
namespace {

std::vector<BaseBox*> PlainPieces(const GameControl& gc, bool withBubbles) {
    std::vector<BaseBox*> out;
    const int w = std::min(gc.Row_InMap, kBoardMax);
    const int h = std::min(gc.Col_InMap, kBoardMax);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            BaseBox* box = gc.Box_Arr[x][y].Get();
            if (!box || !gc.gameFinish->CheckCanMove(x, y) || gc.Status_Arr[x][y] != GameControl::_Available_) continue;
            if (box->m_kind != BaseBox::kColour || box->m_type < 1 || box->m_type > 6) continue;
            if (box->m_specialType != SpecialType::No_Clear || (!withBubbles && box->m_isBubble)) continue;
            out.push_back(box);
        }
    }
    return out;
}

}  // namespace

std::vector<BaseBox*> GameTool::InitBoxList() {
    return PlainPieces(*gameControl, true);
}
std::vector<BaseBox*> GameTool::InitNotBubbleBoxList() {
    return PlainPieces(*gameControl, false);
}
BaseBox* GameTool::GetBoxByList(std::vector<BaseBox*>& boxList) {
    if (boxList.empty()) return nullptr;
    const auto i = static_cast<size_t>(eng::Random::Shared().Range(0, static_cast<int>(boxList.size())));
    BaseBox* box = boxList[i];
    boxList.erase(boxList.begin() + static_cast<std::ptrdiff_t>(i));
    return box;
}
