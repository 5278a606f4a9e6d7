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
    // A special forms at (r, c): effect and sound "combine2".
    void BuildAction(int r, int c);
    // The burst of a cleared colour piece of colour `type` at (r, c)
    // (a stand-in in standins_refill.cpp).
    void BoxAction(int r, int c, int type);

    // --- the specials' effects (stand-ins in standins_specials.cpp until the
    // effects land) ---
    void HengAction(int r, int c);    // a row special goes off
    void ShuAction(int r, int c);     // a column special goes off
    void BombAction(int r, int c);    // an area special goes off
    void ColorAction(int r, int c);   // a colour special goes off
    void ColorEnd(int r, int c);      // the colour blast ends
    void QiuBombAtion(int r, int c);  // a balloon bursts
    void FlyAction(int r, int c);     // a fly special takes off
    void FlySpark(int r, int c);      // a fly lands
    // The win coin of a special set off after the level is won (nothing before).
    void CoinAtion(int r, int c);
};
