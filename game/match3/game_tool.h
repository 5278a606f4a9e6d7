#pragma once
// The in-level tools, the pre-level boosters and win-streak gifts placed when
// play starts, and the lists of plain pieces that gifts land on. Bound to the
// level controller; the rules come with their own change.
class GameControl;

class GameTool {
public:
    explicit GameTool(GameControl* control) : gameControl(control) {}

    // Places the streak gifts and boosters, then opens input. First version:
    // nothing to place, so input opens after 0.3 s.
    void InitBringBoost();
    // Reloads the tool counts from the wallet. First version: logs the refresh.
    void BuyCallBack();
    // The in-level video reward: a plain piece becomes a fly special. First
    // version: logs the reward.
    void VideoGetColor();

    GameControl* gameControl;
};
