#pragma once
// The in-level tutorial: runs a level's script of steps over the tutorial
// overlay (Guide). Which kind of step a level shows at each index, and what
// its end does, is fixed here by level number; the script's texts, cells and
// positions are data, "m3game/guide/level<N>.json":
//
//   {"level": 1, "stepList": [{"guideText": "...", "showPoints": [[2, 3]],
//     "swapPoints": [[4, 2], [4, 3]], "isShowTap": false,
//     "maskPos": [0, 300], "maskRect": [0, 0]}, ...]}
//
// A step's text is the language's "guide level<N>_<step + 1>" when it has
// one, else the step's guideText. While a board or tool step is up the
// controller's GuideSwitch is set and only the cells marked 1 in Guide_Arr
// take a swap or a tool; the swap, the double tap and the tool buttons end
// the step, and the next one comes from the ShowGuide of the next settle.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/vec.h"
#include "engine/scene/object.h"

class GameControl;
class Guide;

struct GuideStep {
    int step = 0;
    std::string guideSprite;
    std::string guideText;
    std::vector<eng::Vec2> showPoints;
    std::vector<eng::Vec2> swapPoints;
    bool isShowTap = false;
    eng::Vec2 maskPos;
    eng::Vec2 maskRect;
};

struct GuideConfig {
    int level = 0;
    std::vector<GuideStep> stepList;

    static std::string ResourcePath(int level);
    // A script from its file's text; none (and why, in `error`) when the text
    // is no JSON object or a field has the wrong type.
    static std::optional<GuideConfig> Parse(std::string_view text, std::string* error);
};

class GameGuide {
public:
    // What a level shows at a step index (fixed by level number).
    enum class StepKind { None, Board, Rect, EnergyRect, Tool, InfoThenBoost, InfoThenNext, End };
    static StepKind KindOf(int level, int stepNum);

    explicit GameGuide(GameControl* control);

    // Shows the next step of the level's script, or ends the script; true
    // when a step is up.
    bool ShowGuide();
    // Takes the current step's overlay down: its cut-outs go, the hand stops.
    void HideGuide();
    // A point given for the reference canvas, corrected for the board's screen fit.
    eng::Vec3 GetActualPoint(eng::Vec2 pos) const;
    // The same for the rectangle steps, corrected for the screen's width.
    eng::Vec3 GetActualPoint2(eng::Vec2 pos) const;

    // The overlay now up, or null (none yet, or closed by its tap).
    Guide* Overlay() const;

    GameControl* gameControl;
    eng::Handle<Guide> gradeTip;
    int curLevel = 0;
    int stepNum = 0;
    std::optional<GuideConfig> config;

private:
    bool LoadConfig();
    const GuideStep* CurrentStep() const;
    std::string StepText(const GuideStep& step) const;
    Guide* MakeOverlay();
    eng::Vec3 CellPoint(Guide& overlay, eng::Vec2 cell) const;
    bool BoardStep(const GuideStep& step);
    bool RectStep(const GuideStep& step, bool energy);
    bool ToolStep(const GuideStep& step, int tool);
    bool InfoStep(const GuideStep& step, bool thenNext);
    void End();
    bool loadTried_ = false;
};
