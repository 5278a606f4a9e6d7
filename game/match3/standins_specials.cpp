// STAND-INS for what the specials call before its owners land: the board
// effects of the blasts and flies, the win coin and the tutorial's
// screen-fit point. Each block is the smallest working definition; delete a
// block when its real one arrives (a merge that brings it makes the block a
// duplicate).
#include "engine/base/vec.h"
#include "game/match3/game_action.h"
#include "game/match3/game_guide.h"

// --- STAND-IN (owner: effects): GameAction's effects of the specials ----------------------------
void GameAction::HengAction(int /*r*/, int /*c*/) {}
void GameAction::ShuAction(int /*r*/, int /*c*/) {}
void GameAction::BombAction(int /*r*/, int /*c*/) {}
void GameAction::ColorAction(int /*r*/, int /*c*/) {}
void GameAction::ColorEnd(int /*r*/, int /*c*/) {}
void GameAction::QiuBombAtion(int /*r*/, int /*c*/) {}
void GameAction::FlyAction(int /*r*/, int /*c*/) {}
void GameAction::FlySpark(int /*r*/, int /*c*/) {}

// --- STAND-IN (owner: level end): GameAction.CoinAtion ------------------------------------------
// The win coin pays only after the level is won, which no level does yet.
void GameAction::CoinAtion(int /*r*/, int /*c*/) {}

// --- STAND-IN (owner: tutorial): GameGuide.GetActualPoint ---------------------------------------
// The screen-fit correction comes with the tutorial; until then the point stands as given.
eng::Vec3 GameGuide::GetActualPoint(eng::Vec2 pos) const {
    return {pos.x, pos.y, 0};
}
