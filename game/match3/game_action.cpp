/*
 * Binds the effect calls to their controller, whose effect root is read once, here.
 */
#include "game/match3/game_action.h"

#include "game/match3/game_control.h"

GameAction::GameAction(GameControl* control) : gameControl(control), m_actionRoot(control->m_actionRoot) {}
