// STAND-INS for the match rules, until the real definitions land.
//
// Each block below is the smallest working definition of something another
// part of the game owns (the board-object hits, the board effects and goals). Delete this whole file once those land; nothing else
// refers to it.
#include <algorithm>

#include "game/match3/base_box.h"
#include "game/match3/covers.h"
#include "game/match3/game_action.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/game_match.h"
#include "game/match3/obstacle.h"

// --- STAND-IN: GameDoObj (time bombs) ----------------------------------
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

