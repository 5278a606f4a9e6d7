#pragma once
// Board effects and goal collection: one call per kind of effect, made at a
// cell, and the claim of a goal unit with its flying icon.
class GameControl;

class GameAction {
public:
    explicit GameAction(GameControl* control) : gameControl(control) {}

    GameControl* gameControl = nullptr;

    // Claims one unit of the first open goal of goal type `type` for cell
    // (r, c); false when no goal of that type has a unit left.
    bool CollectTarget(int r, int c, int type);
    // A special forms at (r, c): effect and sound "combine2".
    void BuildAction(int r, int c);
};
