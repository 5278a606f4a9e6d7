// STAND-INS for what the board-object hits call and other parts of the game
// own: the obstacles' redraws, the hit effects, the goal tick, the row and
// column of a burst grass bag, and the machines. Each block is the smallest
// working definition; delete a block when its real one arrives (a merge that
// brings it makes the block a duplicate).
#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/match3/game_action.h"
#include "game/match3/game_clear.h"
#include "game/match3/game_control.h"
#include "game/match3/game_do_obj.h"
#include "game/match3/obstacle.h"

// --- STAND-IN (owner: objects): redraws of the obstacles after a hit -----------------------------
// Pictures only, no pops; the cloth and the bubble machine keep their state
// as the real ones do, since the hits read it.

void Obstacle::SetLevel() {
    if (m_level <= 0) return;
    if (m_type == 2) {
        ShowPicture("m3game/box/deng" + std::to_string(m_level), true);
    } else if (m_type == 1) {
        ShowPicture("m3game/box/carton" + std::to_string(m_level), false);
    }
}
void Obstacle::DoToyBox() {
    if (m_level > 0) ShowPicture("m3game/box/Toybox" + std::to_string(m_level), true);
}
void Obstacle::DoGiftBox() {
    if (m_level > 0) ShowPicture("m3game/box/GIFT_BOX" + std::to_string(m_level), true);
}
void Obstacle::DoJewelry() {
    if (m_level > 0) ShowPicture("m3game/box/JEWELRY" + std::to_string(m_level), true);
}
void Obstacle::DoColorCorton() {
    if (m_level > 0) {
        ShowPicture("m3game/box/wood/carton_" + std::to_string(m_type) + "_" + std::to_string(m_level), true);
    }
}
void Obstacle::DoFlowerpot() {
    if (m_level > 0) ShowPicture("m3game/box/SHELL" + std::to_string(m_level), true);
}

void BigObstacle::SetLevel() {
    const int slice = 7 - m_level;
    if (m_level <= 0 || slice < 0 || slice >= static_cast<int>(m_cakeObject.size())) return;
    if (eng::Node* part = m_cakeObject[static_cast<size_t>(slice)].Get()) part->SetActive(false);
}
void BigObstacle::SetCloth() {
    if (m_level < 0 || m_clothTypes.empty()) return;
    const int colour = m_clearType != 0 ? m_clearType : m_clothTypes.back();
    m_collectType = colour;
    m_clothTypes.erase(std::remove(m_clothTypes.begin(), m_clothTypes.end(), colour), m_clothTypes.end());
    const int index = colour - 1;
    if (index >= 0 && index < static_cast<int>(m_cakeObject.size())) {
        if (eng::Node* part = m_cakeObject[static_cast<size_t>(index)].Get()) part->SetActive(false);
    }
    m_clearType = 0;
}
void BigObstacle::DoBubbleMachine() {}
void BigObstacle::ClearBubbleMachine() {
    m_level = 0;
}

// --- STAND-IN (owner: effects): the effects of the hits show nothing ----------------------------
void GameAction::CageAction(int /*r*/, int /*c*/) {}
void GameAction::FloorAction(int /*r*/, int /*c*/) {}
void GameAction::OilAction(int /*r*/, int /*c*/) {}
void GameAction::ObstacleAction(int /*r*/, int /*c*/, int /*type*/) {}
void GameAction::WashingAction(int /*r*/, int /*c*/) {}
void GameAction::GiftBoxAction(int /*r*/, int /*c*/) {}
void GameAction::GiftTonyAction(int /*r*/, int /*c*/, int /*lv*/) {}
void GameAction::IceAction(int /*r*/, int /*c*/) {}
void GameAction::RubberAction(int /*r*/, int /*c*/) {}
void GameAction::DoFengShanAction(int /*r*/, int /*c*/) {}
void GameAction::ChocolateAction(int /*r*/, int /*c*/) {}
void GameAction::GrassAction(int /*r*/, int /*c*/) {}

// --- STAND-IN (owner: goals): the tick on a finished goal slot -----------------------------------
void GameAction::DaGouAction(int /*i*/) {}

// --- STAND-IN (owner: specials): the row and column of a burst grass bag -------------------------
void GameClear::MatchColRowBag(int r, int c) {
    GameControl* gc = gameControl;
    eng::Tweens::DelayedCall(0.1f, [this, gc, r, c] {
        const int w = std::min(gc->Row_InMap, kBoardMax);
        const int h = std::min(gc->Col_InMap, kBoardMax);
        for (int x = 0; x < w; ++x) MarkAvail(x, c, 0);
        for (int y = 0; y < h; ++y) MarkAvail(r, y, 0);
    }).SetTarget(gc);
}

// --- STAND-IN (owner: machines and turn upkeep): a full bubble machine and a gift box's special ---
void GameDoObj::DoBubbleMachine(int r, int c) {
    eng::LogDebug("GameDoObj: bubble machine at (" + std::to_string(r) + ", " + std::to_string(c) + ") is full");
}
void GameDoObj::JumpSpecial(int r, int c) {
    eng::LogDebug("GameDoObj: gift box at (" + std::to_string(r) + ", " + std::to_string(c) + ") opened");
}
