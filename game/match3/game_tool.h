#pragma once
// The in-level tools, the pre-level boosters and win-streak gifts placed when
// play starts, and the lists of plain pieces that gifts land on. Bound to the
// level controller, which also defines its tool methods (OnToolClick,
// UseTool, BuyCallBack, OnSettingClick) in game_tool.cpp.
//
// Tool t (0 hammer, 1 row and column, 2 area bomb, 3 windmill) is counted in
// wallet slot t + 3; boosters 0 to 2 in slots 0 to 2. A tool costs no move,
// and the input gate stays closed while a tool or a gift is acting.
#include <array>
#include <string>
#include <vector>

#include "engine/prefab/prefab_component.h"
#include "engine/scene/node.h"
#include "game/match3/match3_types.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class BaseBox;
class GameControl;

class GameTool {
public:
    explicit GameTool(GameControl* control);

    // The tool animation template; its default clip is the hammer's.
    static constexpr const char* kToolAnimation = "Prefabs/m3game/effect/tool/toolAni";

    // The first level on which each tool's button can be pressed.
    static constexpr std::array<int, 4> kToolLevel{12, 24, 27, 32};
    // Booster i is charged from the wallet only above this level.
    static constexpr std::array<int, 3> kBoosterFreeUpTo{14, 18, 22};
    // The gifts after the first come on this rhythm.
    static constexpr float kGiftRhythm = 0.2f;

    // Prepares the four buttons from the wallet and the level.
    void InitTool();
    // Spends one of tool i (nothing while a tutorial step shows).
    void UseTool(int i);
    // Reloads the tool counts from the wallet.
    void BuyCallBack();
    // Places the streak gifts and boosters, then opens input.
    void InitBringBoost();
    // The +2 moves of the win streak.
    void Add2Step();
    // The in-level video reward: a plain piece becomes a fly special.
    void VideoGetColor();
    // The plain colour pieces that may be given a special, y outer, x inner.
    std::vector<BaseBox*> InitBoxList() const;
    // The same, leaving out pieces with a bubble overlay.
    std::vector<BaseBox*> InitNotBubbleBoxList() const;
    // Removes a uniformly drawn entry and returns it; null when the list is empty.
    static BaseBox* GetBoxByList(std::vector<BaseBox*>& boxList);

    GameControl* gameControl;
    std::array<int, 4> toolNums{};  // copies of wallet slots 3 to 6
    std::vector<eng::Handle<eng::Image>> toolBtns;
    std::array<eng::Handle<eng::Image>, 4> toolIcon{};
    std::array<eng::Handle<eng::Image>, 4> toolAdd{};
    std::array<eng::Handle<eng::Text>, 4> toolText{};
    int gameLevel = 0;

private:
    // Shows count n on button i (the plus sign at 0).
    void ShowCount(int i);
    // After `delay` the piece becomes `type`; the timer dies with the piece.
    void GiftAfter(BaseBox* box, SpecialType type, float delay);
};

// The panel that explains the chosen tool, over a dim layer (its own image).
class ToolPanelCtrl : public eng::PrefabComponent<ToolPanelCtrl> {
public:
    eng::Handle<eng::Image> toolImage;
    eng::Handle<eng::Node> frame;
    std::vector<std::string> toolSps;  // the tool pictures (sprite paths)
    eng::Handle<eng::Node> toolBg;     // the tool button lifted into the panel
    eng::Handle<eng::Text> nameText;
    eng::Handle<eng::Text> detailText;
    std::vector<std::string> nameStr;
    std::vector<std::string> detailStr;

    // Shows tool i's panel; obj is the tool's button, lifted above the dim.
    void ShowPanel(int i, eng::Node* obj);
    // Closes the panel and clears the choice.
    void HidePanel();

    static void Register();

private:
    void ReturnButton();
};

// The look of the tool animation object (template
// Prefabs/m3game/effect/tool/toolAni): its skeletal clips are timings only, so
// this shows the child named after the clip on track 0 ("hammer", "cross",
// "windmill") and poses it by the clip's time.
class ToolAnimation : public eng::PrefabComponent<ToolAnimation> {
public:
    static void Register();

protected:
    void Update() override;
};
