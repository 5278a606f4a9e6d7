#pragma once
// The board's visual effects (bursts, beams, rings), the goal icons' flights
// to their counters and the win coins: one call per kind of effect, made at a
// cell, and the claim of a goal unit with its flying icon. Bound to the level
// controller.
#include "engine/scene/node.h"
#include "engine/scene/object.h"

class GameControl;

class GameAction {
public:
    // Takes the controller's m_actionRoot as the parent of its effects.
    explicit GameAction(GameControl* control);

    GameControl* gameControl = nullptr;
    eng::Handle<eng::Node> m_actionRoot;
    bool numAction = false;  // a time-bomb glow is playing

    // --- stand-ins in standins_match.cpp until the goal icons and effects land ---
    // Claims one unit of the first open goal of goal type `type` for cell
    // (r, c); false when no goal of that type has a unit left.
    bool CollectTarget(int r, int c, int type);
    // The tick effect on finished goal slot i (a stand-in in standins_hits.cpp
    // until the goal icons land).
    void DaGouAction(int i);
    // A special forms at (r, c): effect and sound "combine2".
    void BuildAction(int r, int c);
    // The burst of a cleared colour piece of colour `type` at (r, c)
    // (a stand-in in standins_refill.cpp).
    void BoxAction(int r, int c, int type);

    // --- effects of the board-object hits (stand-ins in standins_hits.cpp
    // until the effects land) ---
    void CageAction(int r, int c);
    void FloorAction(int r, int c);
    void OilAction(int r, int c);
    // A bubble cover or obstacle hit: the box burst for type 1, else a light.
    void ObstacleAction(int r, int c, int type);
    void WashingAction(int r, int c);
    void GiftBoxAction(int r, int c);
    // A toy box hit; lv is its level before the hit.
    void GiftTonyAction(int r, int c, int lv);
    void IceAction(int r, int c);
    void RubberAction(int r, int c);
    void DoFengShanAction(int r, int c);
    void ChocolateAction(int r, int c);
    // Grass grows on a cell.
    void GrassAction(int r, int c);
};
