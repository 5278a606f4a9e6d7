#pragma once
// The board's visual effects (bursts, beams, rings), the goal icons' flights
// to their counters and the win coins: one call per kind of effect, made at a
// cell, and the claim of a goal unit with its flying icon. Bound to the level
// controller.
//
// Where things live:
//   game_action.cpp       creation
//   goal_collection.cpp   CollectTarget, BoxCollect, DaGouAction (goal icons)
//   standins_match.cpp    BuildAction (a stand-in until the effects land)
//   standins_refill.cpp   BoxAction (a stand-in until the effects land)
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

    // --- goals (goal_collection.cpp) ---------------------------------------------
    // Claims one unit of the first open goal of goal type `type` for cell
    // (r, c) and starts its icon; false when no goal of that type has a unit
    // left (nothing changes then).
    bool CollectTarget(int r, int c, int type);
    // Flies `node` to goal slot i (a cell of column r flies 0.01 s longer per
    // column) and books the landing; with no icon the landing is booked at
    // once. c is not used.
    void BoxCollect(int i, int r, int c, eng::Node* node, float delay);
    // The tick effect on finished slot i; the slot's tick shows 1 s later.
    void DaGouAction(int i);

    // --- stand-ins until the effects land ----------------------------------------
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
