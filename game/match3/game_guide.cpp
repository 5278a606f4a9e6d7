/*
 * Plays the tutorial of a level: it reads a JSON script and shows its steps one by one on an
 * overlay above the board. KindOf decides from the level and stepNum what sort of step is due, and
 * ShowGuide fetches the script entry with the same index and passes it to the matching step
 * method. That method fills the overlay held in gradeTip and advances stepNum, so the next
 * ShowGuide shows the next step. Script and KindOf must therefore agree on the order of steps.
 * HideGuide only hides the overlay, and later steps use it again.
 */
#include "game/match3/game_guide.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/base/log.h"
#include "engine/io/json_text.h"
#include "engine/prefab/prefab.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "game/core/asset_text.h"
#include "game/core/global.h"
#include "game/core/language_mgr.h"
#include "game/core/utils.h"
#include "game/match3/game_clear.h"
#include "game/match3/game_control.h"
#include "game/match3/game_tool.h"
#include "game/match3/guide.h"

namespace {

using Json = nlohmann::json;

// The levels whose script is one board step and its end.
constexpr std::array<int, 19> kOneBoardStep = {6,  7,   9,   13,  17,  21,  25,  36,  52, 73,
                                               84, 121, 154, 303, 309, 310, 314, 339, 350};
// The board steps go just above the board, the tool bar and the tool panel.
constexpr int kBoardStepSibling = 9;

// Accepts a list of [x, y] number pairs; an empty list is valid. Points read before a bad entry
// stay in out, which does no harm because Parse drops the whole script on a fault.
bool ReadPoints(const Json& value, std::vector<eng::Vec2>& out) {
    if (!value.is_array()) return false;
    for (const Json& p : value) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
        out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return true;
}

bool ReadPoint(const Json& value, eng::Vec2& out) {
    std::vector<eng::Vec2> one;
    // Wraps the single point in a list to share the checks above: [120, -40] is read as [[120,
    // -40]]. Success means exactly one entry, so one[0] exists.
    if (!ReadPoints(Json::array({value}), one)) return false;
    out = one[0];
    return true;
}

// The result is the fault, so nullopt means success. Fields absent from the script keep the
// defaults of GuideStep, while an unknown field is an error, which brings a misspelt key to light.
std::optional<std::string> ReadStep(const Json& s, GuideStep& step) {
    if (!s.is_object()) return "a step is not an object";
    for (auto it = s.begin(); it != s.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        bool ok = true;
        if (key == "step") {
            ok = v.is_number_integer();
            if (ok) step.step = v.get<int>();
        } else if (key == "guideSprite" || key == "guideText") {
            ok = v.is_string();
            if (ok) (key == "guideText" ? step.guideText : step.guideSprite) = v.get<std::string>();
        } else if (key == "showPoints") {
            ok = ReadPoints(v, step.showPoints);
        } else if (key == "swapPoints") {
            ok = ReadPoints(v, step.swapPoints);
        } else if (key == "isShowTap") {
            ok = v.is_boolean();
            if (ok) step.isShowTap = v.get<bool>();
        } else if (key == "maskPos") {
            ok = ReadPoint(v, step.maskPos);
        } else if (key == "maskRect") {
            ok = ReadPoint(v, step.maskRect);
        } else {
            return "unknown field \"" + key + "\"";
        }
        if (!ok) return "field \"" + key + "\" has the wrong type";
    }
    return std::nullopt;
}

}  // namespace

std::string GuideConfig::ResourcePath(int level) {
    // Level 5 gives "m3game/guide/level5"; LoadConfig supplies the extension separately.
    return "m3game/guide/level" + std::to_string(level);
}

std::optional<GuideConfig> GuideConfig::Parse(std::string_view text, std::string* error) {
    std::string why;
    std::optional<Json> root = eng::ParseJsonText<Json>(text, eng::kSmallJsonLimits, &why);
    // Text that parses but is, say, a list at the top leaves no message from the parser, so one is
    // set here.
    if (root && !root->is_object()) why = "the text is not one JSON object";
    if (!root || !root->is_object()) {
        if (error) *error = why;
        return std::nullopt;
    }
    GuideConfig config;
    // The level entry is optional: a missing or non-integer value is passed over without an error.
    if (const auto level = root->find("level"); level != root->end() && level->is_number_integer()) {
        config.level = level->get<int>();
    }
    const auto list = root->find("stepList");
    // The list itself is required but may be empty; ShowGuide then reports the missing step.
    if (list == root->end() || !list->is_array()) {
        if (error) *error = "no \"stepList\" list";
        return std::nullopt;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        GuideStep step;
        if (std::optional<std::string> fault = ReadStep((*list)[i], step)) {
            // One bad step rejects the whole script, since leaving it out would shift the later
            // steps against the indexes of KindOf. The message counts from 1.
            if (error) *error = "step " + std::to_string(i + 1) + ": " + *fault;
            return std::nullopt;
        }
        config.stepList.push_back(std::move(step));
    }
    return config;
}

GameGuide::StepKind GameGuide::KindOf(int level, int stepNum) {
    using K = StepKind;
    // The first matching level test wins, and an index past the last listed step gives None. Level
    // 5, for example, yields Board, Board, End and then None.
    if (level == 1) return stepNum == 0 ? K::Board : stepNum == 1 ? K::Rect : K::None;
    if (level >= 2 && level <= 4) return stepNum <= 1 ? K::Board : K::None;
    if (level == 5) return stepNum <= 1 ? K::Board : stepNum == 2 ? K::End : K::None;
    if (std::find(kOneBoardStep.begin(), kOneBoardStep.end(), level) != kOneBoardStep.end()) {
        return stepNum == 0 ? K::Board : stepNum == 1 ? K::End : K::None;
    }
    if (level == 8) return stepNum == 0 ? K::EnergyRect : stepNum == 1 ? K::End : K::None;
    // Tool levels show the tool button first and the board second. ShowGuide uses the position of
    // the level in kToolLevel to find that button.
    if (std::find(GameTool::kToolLevel.begin(), GameTool::kToolLevel.end(), level) != GameTool::kToolLevel.end()) {
        return stepNum == 0 ? K::Tool : stepNum == 1 ? K::Board : stepNum == 2 ? K::End : K::None;
    }
    // Needs no End step, because the tap on the message starts the boosts itself.
    if (level == 62) return stepNum == 0 ? K::InfoThenBoost : K::None;
    if (level == 96 || level == 302) {
        return stepNum == 0 ? K::InfoThenNext : stepNum == 1 ? K::Board : stepNum == 2 ? K::End : K::None;
    }
    return K::None;
}

GameGuide::GameGuide(GameControl* control) : gameControl(control), curLevel(Global::curLevel) {}

bool GameGuide::LoadConfig() {
    if (loadTried_) return config.has_value();
    // Set before the read, so a missing or faulty script is tried and logged once; later calls
    // return the first outcome.
    loadTried_ = true;
    const std::string path = GuideConfig::ResourcePath(curLevel);
    AssetTextResult file = AssetText::Read(path, ".json");
    if (!file.ok) {
        eng::LogDebug("level " + std::to_string(curLevel) + " has no tutorial script (" + file.error + ")");
        return false;
    }
    std::string error;
    config = GuideConfig::Parse(file.text, &error);
    // The error can quote a key from the file, so it is escaped before it enters the log. A
    // missing file is normal and gets only a debug line above.
    if (!config) eng::LogWarning(path + ": the tutorial script is skipped: " + eng::EscapeForLog(error));
    return config.has_value();
}

const GuideStep* GameGuide::CurrentStep() const {
    // Null without a script or with an index outside it. The pointer leads into config->stepList
    // and stays on the same step when stepNum advances.
    if (!config || stepNum < 0 || static_cast<size_t>(stepNum) >= config->stepList.size()) return nullptr;
    return &config->stepList[static_cast<size_t>(stepNum)];
}

std::string GameGuide::StepText(const GuideStep& step) const {
    // The key counts steps from 1: level 5 with stepNum 0 looks up "guide level5_1". Step methods
    // must therefore ask for the text before they advance stepNum. The script's own text serves
    // when the language table has no entry.
    const std::string key = "guide level" + std::to_string(curLevel) + "_" + std::to_string(stepNum + 1);
    if (std::optional<std::string> text = LanguageMgr::Instance().GetStringByKey(key)) return *text;
    return step.guideText;
}

Guide* GameGuide::Overlay() const {
    Guide* guide = gradeTip.Get();
    // An overlay already being destroyed counts as none, so MakeOverlay builds a new one instead
    // of filling one about to vanish.
    return guide && !guide->GetNode()->IsDestroying() ? guide : nullptr;
}

Guide* GameGuide::MakeOverlay() {
    if (Guide* guide = Overlay()) return guide;
    eng::Node* parent = gameControl->GetNode()->Parent();
    Guide* guide = eng::InstantiatePrefab<Guide>(Guide::kPrefab, parent);
    if (!guide) {
        eng::LogError(std::string("tutorial: no overlay \"") + Guide::kPrefab + "\"");
        return nullptr;
    }
    const float s = gameControl->m_winScale;
    guide->GetNode()->SetLocalScale({s, s, 1});
    gradeTip = eng::Handle<Guide>(guide);
    return guide;
}

eng::Vec3 GameGuide::CellPoint(Guide& overlay, eng::Vec2 cell) const {
    // The cell's centre as the board draws it, in the overlay's own space.
    const eng::Vec3 local = gameControl->GetPoint(static_cast<int>(cell.x), static_cast<int>(cell.y));
    // The board and the overlay have different parents and scales, so the point goes through world
    // space.
    return overlay.GetNode()->WorldToLocal(gameControl->GetNode()->LocalToWorld(local));
}

bool GameGuide::ShowGuide() {
    const StepKind kind = KindOf(curLevel, stepNum);
    // None and End are settled before the script is loaded: levels without a tutorial read no
    // file. The result is true only when a step is on screen.
    if (kind == StepKind::None) return false;
    if (kind == StepKind::End) {
        End();
        return false;
    }
    if (!LoadConfig()) return false;
    const GuideStep* step = CurrentStep();
    if (!step) {
        eng::LogWarning("level " + std::to_string(curLevel) + ": the tutorial script has no step " +
                        std::to_string(stepNum + 1));
        return false;
    }
    switch (kind) {
        case StepKind::Board: return BoardStep(*step);
        case StepKind::Rect: return RectStep(*step, false);
        case StepKind::EnergyRect: return RectStep(*step, true);
        case StepKind::Tool: {
            // The search cannot fail here, because KindOf returns Tool only for levels in this
            // list.
            const auto at = std::find(GameTool::kToolLevel.begin(), GameTool::kToolLevel.end(), curLevel);
            return ToolStep(*step, static_cast<int>(at - GameTool::kToolLevel.begin()));
        }
        case StepKind::InfoThenBoost: return InfoStep(*step, false);
        case StepKind::InfoThenNext: return InfoStep(*step, true);
        default: return false;
    }
}

bool GameGuide::BoardStep(const GuideStep& step) {
    Guide* guide = MakeOverlay();
    if (!guide) return false;
    GameControl& gc = *gameControl;
    // Limits the board to the cells marked in Guide_Arr below; InfoStep lifts the limit again for
    // a mere message.
    gc.GuideSwitch = true;
    eng::Node* node = guide->GetNode();
    node->SetSiblingIndex(kBoardStepSibling);
    node->SetActive(true);
    guide->SetTxt(StepText(step), {});
    guide->Show(step.isShowTap, {step.maskPos.x, step.maskPos.y, 0});
    for (const eng::Vec2& cell : step.showPoints) {
        const eng::Vec3 p = CellPoint(*guide, cell);
        guide->AddCeil({p.x, p.y});
    }
    for (const eng::Vec2& cell : step.swapPoints) {
        const int x = static_cast<int>(cell.x);
        const int y = static_cast<int>(cell.y);
        // A cell outside kBoardMax is reported and left out, which protects Guide_Arr; the rest of
        // the step is still shown.
        if (x >= 0 && y >= 0 && x < kBoardMax && y < kBoardMax) {
            gc.Guide_Arr[static_cast<size_t>(x)][static_cast<size_t>(y)] = 1;
        } else {
            eng::LogWarning("level " + std::to_string(curLevel) + ": a tutorial cell lies off the board");
        }
    }
    // The hand moves between the first two cells for a swap, taps on a single one, and is not set
    // when there are none. Cells beyond the second are only marked as allowed.
    if (step.swapPoints.size() >= 2) {
        guide->SetHandPoints(CellPoint(*guide, step.swapPoints[0]), CellPoint(*guide, step.swapPoints[1]));
    } else if (step.swapPoints.size() == 1) {
        guide->SetHandClick(CellPoint(*guide, step.swapPoints[0]));
    }
    ++stepNum;
    return true;
}

// Highlights a rectangle instead of cells. Unlike the board and tool steps it leaves GuideSwitch
// as it is.
bool GameGuide::RectStep(const GuideStep& step, bool energy) {
    Guide* guide = MakeOverlay();
    if (!guide) return false;
    GameControl* gc = gameControl;
    std::function<void()> action;
    if (energy) {
        // The tutorial's energy fly starts from a full bar, without any clearing.
        if (gc->m_energyImage) gc->m_energyImage->SetFillAmount(1);
        // Runs later, on the overlay's action, so the controller and its clear logic are checked
        // at that time.
        action = [control = eng::Handle<GameControl>(gc)] {
            if (control && control->gameClear) control->gameClear->FlyEnergy();
        };
    }
    eng::Node* node = guide->GetNode();
    node->SetAsLastSibling();
    node->SetActive(true);
    guide->SetTxt(StepText(step), std::move(action));
    guide->Show(step.isShowTap);
    // maskPos is the centre of the rectangle, corrected for the screen shape; maskRect is passed
    // on unscaled.
    const eng::Vec3 centre = GetActualPoint2(step.maskPos);
    guide->AddCeilRect({centre.x, centre.y}, step.maskRect);
    ++stepNum;
    return true;
}

bool GameGuide::ToolStep(const GuideStep& step, int tool) {
    Guide* guide = MakeOverlay();
    if (!guide) return false;
    GameControl& gc = *gameControl;
    gc.GuideSwitch = true;
    eng::Node* node = guide->GetNode();
    node->SetAsLastSibling();
    node->SetActive(true);
    guide->SetTxt(StepText(step), {});
    guide->Show(step.isShowTap);
    // The tool button is lifted above the dim; the tool panel later puts it back on the tool bar.
    const size_t i = static_cast<size_t>(tool);
    // Without the button the step still shows its text, counts as done and returns true.
    if (i < gc.toolBtns.size() && gc.toolBtns[i]) {
        eng::Node* button = gc.toolBtns[i]->GetNode();
        // The button must change parent before its position is read: the hand is placed in the
        // overlay's space, and only then is LocalPosition measured there.
        button->SetParent(node, true);
        guide->SetHandClick(button->LocalPosition());
    } else {
        eng::LogWarning("level " + std::to_string(curLevel) + ": the tool step has no tool button " +
                        std::to_string(tool + 1));
    }
    ++stepNum;
    return true;
}

bool GameGuide::InfoStep(const GuideStep& step, bool thenNext) {
    // BoardStep has filled the overlay and advanced stepNum, so Overlay cannot be null below and
    // the ShowGuide in the action reaches the following step.
    if (!BoardStep(step)) return false;
    Guide* guide = Overlay();
    guide->GetNode()->SetAsLastSibling();
    gameControl->GuideSwitch = false;  // a message: the board is not limited
    GameGuide* self = this;
    const eng::Handle<GameControl> control(gameControl);
    // self is a plain pointer, used only after the controller has been found alive; this relies on
    // the guide living as long as its controller.
    guide->SetAction([self, control, thenNext] {
        if (!control) return;
        if (thenNext) {
            // The tapped overlay is on its way out: the next step makes a new one.
            self->gradeTip = {};
            self->ShowGuide();
        } else {
            control->ControlTouch = true;
            if (control->gameTool) control->gameTool->InitBringBoost();
        }
    });
    return true;
}

void GameGuide::End() {
    ++stepNum;  // past the script: every later index shows nothing
    // Input is closed before the boosts are brought in. ShowGuide returns false after this, as no
    // overlay step was shown.
    gameControl->ControlTouch = false;
    if (gameControl->gameTool) gameControl->gameTool->InitBringBoost();
}

void GameGuide::HideGuide() {
    Guide* guide = Overlay();
    if (!guide) return;
    // Clears the old highlights before hiding, because the same overlay is activated again for the
    // next step.
    guide->ClearMask();
    guide->GetNode()->SetActive(false);
}

eng::Vec3 GameGuide::GetActualPoint(eng::Vec2 pos) const {
    // Moves x outwards by as much as winScale falls short of 1: with 0.9, x = 100 becomes 110. At
    // a scale of 1 nothing changes.
    return {pos.x * (2 - gameControl->m_winScale), pos.y, 0};
}

eng::Vec3 GameGuide::GetActualPoint2(eng::Vec2 pos) const {
    float s = 1;
    const int w = eng::Screen::width();
    const int h = eng::Screen::height();
    // A height of zero gives ratio 0, which leaves s at 1 and x unchanged instead of dividing by
    // zero.
    const double ratio = h > 0 ? static_cast<double>(w) / h : 0;
    if (ratio > 2.0) {
        // The widest screens get a slightly stronger shift: with winScale 0.9, s is 0.855 and x =
        // 100 becomes 114.5, against 110 in the next case. This test must come first for that
        // reason.
        s = gameControl->m_winScale * 0.95f;
    } else if (ratio > Utils::kWideScreenRatio) {
        s = gameControl->m_winScale;
    }
    return {pos.x * (2 - s), pos.y, 0};
}
