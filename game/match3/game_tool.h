#pragma once
// The in-level tools, the pre-level boosters and win-streak gifts placed when
// play starts, and the lists of plain pieces that gifts land on. Bound to the
// level controller; the rules come with their own change.
#include <vector>

class BaseBox;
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

    // The plain colour pieces that may be given a special (movable, kind 0,
    // type 6 or less, no special, status 1), y outer and x inner.
    std::vector<BaseBox*> InitBoxList();
    // Removes a uniformly drawn entry from `boxList` and returns it (null when it is empty).
    BaseBox* GetBoxByList(std::vector<BaseBox*>& boxList);

    GameControl* gameControl;
};
