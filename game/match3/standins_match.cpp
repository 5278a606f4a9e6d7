// STAND-INS for the match rules, until the real definitions land.
//
// Each block below is the smallest working definition of something another
// part of the game owns (the board-object hits, the board effects and goals,
// the cloth obstacle). Delete this whole file once those land; nothing else
// refers to it.
#include <algorithm>

#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_action.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/game_match.h"
#include "game/match3/obstacle.h"

// --- STAND-IN: GameDoObj (grass spread, time bombs) ----------------------------------
void GameDoObj::SetGrassBg(int r, int c) {
    GameControl& gc = *gameControl;
    if (!gc.InBoard(r, c)) return;
    if (gc.PaoPao_Arr[r][c] || gc.Obstacle_Arr[r][c]) return;
    if (const Cage* cage = gc.Cage_Arr[r][c].Get(); cage && cage->m_level > 0) return;
    if (const BaseBox* box = gc.Box_Arr[r][c].Get(); box && (box->rubberLv > 0 || box->iceLv > 0)) return;
    if (gc.ChessBoard_Arr[r][c] != 0) return;
    gc.GrassBg_Arr[r][c] = true;
}

// Counts the first bomb of the colour down; at 0 it leaves the board and asks
// for the wait of its blast (the blast itself is not played here).
float GameDoObj::DoTimeBomb(int type) {
    GameControl& gc = *gameControl;
    const int w = std::min(gc.Row_InMap, kBoardMax);
    const int h = std::min(gc.Col_InMap, kBoardMax);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            BaseBox* box = gc.Box_Arr[x][y].Get();
            if (!box || box->m_kind != BaseBox::kTimeBomb || box->m_type != type || box->m_level <= 0) continue;
            if (--box->m_level > 0) return -1;
            gc.Box_Arr[x][y].Reset();
            if (box->GetNode()) eng::Destroy(box->GetNode());
            return 0.3f;
        }
    }
    return -1;
}

// --- STAND-IN: GameAction.CollectTarget (goal claims without icons) ---------------
bool GameAction::CollectTarget(int /*r*/, int /*c*/, int type) {
    GameControl& gc = *gameControl;
    const int goals = std::min<int>({gc.m_targetNum, static_cast<int>(gc.m_collectTargets.size()), 2});
    for (int i = 0; i < goals; ++i) {
        if (gc.m_collectTargets[i].type != type || gc.m_targetCounts[i] < 1) continue;
        gc.m_targetCounts[i] -= 1;
        gc.m_targetCounts2[i] -= 1;
        return true;
    }
    return false;
}

// --- STAND-IN: BigObstacle (the cloth's colour test) --------------------------------------
bool BigObstacle::ExistType(int type) {
    if (std::find(m_clothTypes.begin(), m_clothTypes.end(), type) == m_clothTypes.end()) return false;
    m_clearType = type;
    return true;
}
