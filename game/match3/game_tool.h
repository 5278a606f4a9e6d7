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

    // The plain colour pieces that may receive a special: movable, of kind 0,
    // colours 1 to 6, no special, status 1; scanned y outer, x inner (a
    // stand-in in standins_machines.cpp until the tools land).
    std::vector<BaseBox*> InitBoxList();
    // The same without the pieces that carry a bubble.
    std::vector<BaseBox*> InitNotBubbleBoxList();
    // Removes a uniformly drawn entry from the list and returns it (null when
    // the list is empty).
    BaseBox* GetBoxByList(std::vector<BaseBox*>& boxList);

    GameControl* gameControl;
};
