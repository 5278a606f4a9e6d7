// STAND-INS for what the specials call before its owners land: the board
// effects of the blasts and flies and the tutorial's
// screen-fit point. Each block is the smallest working definition; delete a
// block when its real one arrives (a merge that brings it makes the block a
// duplicate).
#include "engine/base/vec.h"
#include "game/match3/game_guide.h"

// --- STAND-IN (owner: tutorial): GameGuide.GetActualPoint ---------------------------------------
// The screen-fit correction comes with the tutorial; until then the point stands as given.
eng::Vec3 GameGuide::GetActualPoint(eng::Vec2 pos) const {
    return {pos.x, pos.y, 0};
}
