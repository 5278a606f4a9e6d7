#pragma once
// The board's visual effects (bursts, beams, rings), the goal icons' flights
// to their counters and the win coins: one call per kind of effect, made at a
// cell, and the claim of a goal unit with its flying icon. Bound to the level
// controller.
//
// Where things live:
//   game_action.cpp       creation
//   board_effects.cpp     every effect method
//   goal_collection.cpp   CollectTarget, BoxCollect, DaGouAction (goal icons)
#include <string>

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

    // Effect templates are loaded by path each time and made at the centre
    // of cell (r, c) under m_actionRoot unless told otherwise; most remove
    // themselves through AutoDestroy after their lifetime (board_effects.cpp).

    // The burst of a cleared colour piece of colour `type` (1 to 6; any
    // other type shows nothing).
    void BoxAction(int r, int c, int type);
    void HengAction(int r, int c);        // row special set off
    void ShuAction(int r, int c);         // column special set off: the beam turned upright
    void BombAction(int r, int c);        // area special set off
    void ColorAction(int r, int c);       // colour special set off
    void ColorEnd(int r, int c);          // a colour trail reaches its piece
    void QiuBombAtion(int r, int c);      // a balloon bursts
    void FlyAction(int r, int c);         // fly special set off
    void FlySpark(int r, int c);          // a fly lands
    void BuildAction(int r, int c);       // a special forms: sound "combine2"
    void BringAction(int r, int c);       // a special placed by a booster or gift: sound "combine1"
    void FloorAction(int r, int c);       // sand floor hit
    void IceAction(int r, int c);         // ice hit
    void CageAction(int r, int c);        // cage hit
    void RubberAction(int r, int c);      // rubber hit
    void DoFengShanAction(int r, int c);  // jelly piece hit
    void ChocolateAction(int r, int c);   // stone piece hit
    void OilAction(int r, int c);         // oil cleaned
    // Bubble cover and obstacle hits: type 1 the foam pop, any other the flash.
    void ObstacleAction(int r, int c, int type);
    void WashingAction(int r, int c);           // obstacle hit, drawn behind the other effects
    void GiftBoxAction(int r, int c);           // gift box hit
    void GiftTonyAction(int r, int c, int lv);  // toy box hit: the chick at level 1, wood chips above
    void IceMachineAction(int r, int c);        // ice machine at work
    void BombColAction(int r, int c);           // area + line combination
    void ColColAction(int r, int c);            // line + line: clip "doubleRocket"
    void DbColorAction(int r, int c);           // colour + colour: clip "doubleColor", the flash 0.7 s later
    void DbBombAction(int r, int c);            // area + area: clip "doubleBomb", the blast 0.7 s later
    void BoxTransfer2(int r, int c);
    // Grass grows / oil spreads on a cell: a tile under the controller's own
    // object that flashes in and out, then goes.
    void GrassAction(int r, int c);
    void OilExtendAction(int r, int c);
    // The glow on a time bomb's number; one at a time, a request while one
    // plays shows nothing.
    void TimeNumAction(int r, int c);
    // The in-level tool effects: 0 hammer, 1 cross, 3 windmill (at the board
    // centre); the bomb tool (2) and any other index show nothing.
    void ToolAction(int r, int c, int index);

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

    // The win coin of a special set off after the level is won (nothing
    // before): it flies to the coin counter, which it raises by 2 on landing
    // unless the win popup has opened (game_finish.cpp).
    void CoinAtion(int r, int c);

    // Lifetimes of the effects, in seconds.
    static constexpr float kShortLife = 1.0f;
    static constexpr float kLongLife = 2.0f;
    static constexpr float kToolLife = 3.0f;
    static constexpr float kDoubleDelay = 0.7f;  // the second half of a colour + colour or area + area

private:
    // Makes the template "Prefabs/" + path under `parent` (m_actionRoot when
    // null) at the centre of cell (r, c), removed after `life` seconds (kept
    // when `life` is 0). Null, logged, when the template does not build.
    eng::Node* Spawn(const std::string& path, int r, int c, float life, eng::Node* parent = nullptr);
    // The tile flash of grass and oil under the controller's object.
    void FlashTile(const std::string& path, int r, int c);
    // A combination effect at scale 100 playing `clip` once on track 0.
    eng::Node* Double(int r, int c, const char* clip);
};
