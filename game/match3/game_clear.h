#pragma once
// Clear marking, the specials and their combinations, and the flying pieces.
// Bound to the level controller; the rules come with their own change.
class GameControl;

class GameClear {
public:
    explicit GameClear(GameControl* control) : gameControl(control) {}

    // Sends the energy fly when the meter is full. First version: logs the
    // flight and empties the meter; the fly itself comes with the fly targets.
    void FlyEnergy();

    GameControl* gameControl;
};
