/*
 * Turns a text script into typed actions and plays them back as input events. ParseInputScript
 * goes line by line through ParseLine and stops at the first bad line, so a script is accepted
 * whole or not at all. InputScriptPlayer then walks the actions by time: Start turns a due action
 * into per-frame entries in frames_, and each BeforeFrame call hands at most one entry to Input().
 * The queue also serves as the busy flag, since no action starts until it is empty.
 */
#include "engine/script/input_script.h"

#include <charconv>
#include <cmath>

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/platform/screen_capture.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/ui_space.h"
#include "engine/ui/ui_walk.h"

namespace eng {
namespace {

// A script is a short hand-written file; anything this large is a mistake.
constexpr size_t kMaxScriptBytes = 1024 * 1024;
// Pixels far outside any screen are a typing error, not a position.
constexpr double kMaxPixels = 100'000;

// Dropping '\r' as well lets files with CRLF line ends parse like the others. Text of blanks alone
// gives an empty view.
std::string_view Trim(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits off the next word; `rest` keeps what follows it.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    // From "tap 10 20" this takes "tap" and leaves " 10 20". On the last word end is npos, so the
    // word is all of rest and rest becomes empty; a further call then gives an empty word, which
    // callers treat as missing.
    const size_t end = rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    return word;
}

std::optional<double> Number(std::string_view word, double lo, double hi) {
    double value = 0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end check refuses words read only in part, such as "12px", where from_chars stops after
    // 12. It also accepts "nan", which would slip through both range comparisons, hence the
    // isfinite test.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) || value < lo || value > hi) {
        return std::nullopt;
    }
    return value;
}

// Rounds for the log only; the pointer events keep their fractions.
std::string Pixels(Vec2 p) {
    auto whole = [](float v) { return std::to_string(static_cast<long long>(std::lround(v))); };
    return "(" + whole(p.x) + ", " + whole(p.y) + ")";
}

// One line of the script, or an error (without the line number).
std::optional<ScriptAction> ParseLine(std::string_view line, double earliest, std::string* error) {
    std::string_view rest = line;
    if (NextWord(rest) != "at") {
        *error = "expected \"at SECONDS ACTION\"";
        return std::nullopt;
    }
    ScriptAction a;
    const std::string_view when = NextWord(rest);
    const std::optional<double> seconds = Number(when, 0, kMaxScriptSeconds);
    if (!seconds) {
        *error = "\"" + EscapeForLog(when) + "\" is not a time in seconds from 0 to " +
            std::to_string(static_cast<long>(kMaxScriptSeconds));
        return std::nullopt;
    }
    // The player looks only at the next action, so an earlier time further down would run late.
    // Equal times pass and run in file order.
    if (*seconds < earliest) {
        *error = "at " + std::string(when) + " comes before the line above it: lines must be in time order";
        return std::nullopt;
    }
    a.seconds = *seconds;
    const std::string_view verb = NextWord(rest);
    // Reads `count` pixel coordinates, then nothing more.
    auto coordinates = [&](int count, Vec2* first, Vec2* second) {
        // For "drag 10 20 300 40" this ends as {10, 20, 300, 40}, giving the points (10, 20) and
        // (300, 40). A tap fills the first two values and passes null for the second point.
        double v[4] = {};
        for (int i = 0; i < count; ++i) {
            const std::string_view word = NextWord(rest);
            const std::optional<double> n = Number(word, -kMaxPixels, kMaxPixels);
            if (!n) {
                *error = std::string(verb) + " needs " + std::to_string(count) + " pixel coordinates; \"" +
                    EscapeForLog(word) + "\" is not one";
                return false;
            }
            v[i] = *n;
        }
        if (!Trim(rest).empty()) {
            *error = std::string(verb) + " takes " + std::to_string(count) + " coordinates, then nothing: \"" +
                EscapeForLog(Trim(rest)) + "\"";
            return false;
        }
        *first = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        if (second) *second = {static_cast<float>(v[2]), static_cast<float>(v[3])};
        return true;
    };
    if (verb == "tap") {
        a.verb = ScriptVerb::Tap;
        if (!coordinates(2, &a.from, nullptr)) return std::nullopt;
    } else if (verb == "drag") {
        a.verb = ScriptVerb::Drag;
        if (!coordinates(4, &a.from, &a.to)) return std::nullopt;
    } else if (verb == "tap-object" || verb == "screenshot") {
        a.verb = verb == "tap-object" ? ScriptVerb::TapObject : ScriptVerb::Screenshot;
        // Takes the whole remainder instead of one word, so names and paths may contain spaces.
        a.text = std::string(Trim(rest));
        if (a.text.empty()) {
            *error = std::string(verb) + (verb == "tap-object" ? " needs an object name" : " needs a file name");
            return std::nullopt;
        }
    } else if (verb == "key") {
        a.verb = ScriptVerb::KeyBack;
        const std::string_view key = NextWord(rest);
        if (key != "back" || !Trim(rest).empty()) {
            *error = "key takes one key name, back";
            return std::nullopt;
        }
    } else {
        *error = verb.empty()
            ? "no action after the time"
            : "unknown action \"" + EscapeForLog(verb) + "\" (tap, tap-object, drag, key back or screenshot)";
        return std::nullopt;
    }
    return a;
}

}  // namespace

std::optional<InputScript> ParseInputScript(std::string_view text, std::string* error) {
    InputScript script;
    double earliest = 0;
    int number = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        // A last line without a newline gives npos, which min turns into the text's size; pos then
        // lands one past the size and the loop ends.
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        std::string why;
        std::optional<ScriptAction> action = ParseLine(line, earliest, &why);
        if (!action) {
            if (error) *error = "line " + std::to_string(number) + ": " + why + " in \"" + EscapeForLog(line) + "\"";
            return std::nullopt;
        }
        action->line = number;
        earliest = action->seconds;
        script.actions.push_back(std::move(*action));
    }
    return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, std::string* error) {
    std::string why;
    const std::optional<std::string> text = ReadAllText(path, &why, kMaxScriptBytes);
    if (!text) {
        if (error) *error = EscapeForLog(path) + ": " + why;
        return std::nullopt;
    }
    std::optional<InputScript> script = ParseInputScript(*text, &why);
    if (!script && error) *error = EscapeForLog(path) + ": " + why;
    return script;
}

Node* FindTapTarget(std::string_view name, Vec2* pixels) {
    Node* found = nullptr;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    WalkUi([&](Node* n, const UiState& state) {
        // The visitor has no result with which to stop the walk, so once found is set the
        // remaining visits do nothing and the first match stands. A node that fails a test below
        // is only passed over, and a later one of the same name can still be chosen.
        if (found || n->Name() != name || state.alpha <= 0) return;
        const Vec3 scale = n->WorldScale();
        if (scale.x == 0 || scale.y == 0) return;
        Vec2 lo, hi;
        CanvasBounds(n, lo, hi);
        const Vec2 centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
        // A centre exactly on the clip edge counts as inside. The screen test further down leaves
        // out the right and bottom edges: at a width of 1280, x = 1279.5 passes and 1280 does not.
        if (state.clip.enabled &&
            (centre.x < state.clip.min.x || centre.x > state.clip.max.x || centre.y < state.clip.min.y ||
             centre.y > state.clip.max.y)) {
            return;
        }
        const Vec2 p = Screen::CanvasToScreen(centre);
        if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return;
        found = n;
        if (pixels) *pixels = p;
    });
    return found;
}

InputScriptPlayer::InputScriptPlayer(InputScript script, int pointerId)
    : script_(std::move(script)), pointerId_(pointerId) {}

void InputScriptPlayer::BeforeFrame(int64_t unscaledTicks) {
    // A gesture under way finishes before the next action starts.
    while (frames_.empty() && next_ < script_.actions.size() &&
           SecondsToTicks(script_.actions[next_].seconds) <= unscaledTicks) {
        // An action that queues nothing, such as a screenshot or a tap on an object not found,
        // lets the loop go straight on to the next due action; one that queues frames ends it.
        Start(script_.actions[next_++]);
    }
    // One entry per call puts the press and the release of a tap into separate frames.
    if (!frames_.empty()) EmitFrame();
}

void InputScriptPlayer::EmitFrame() {
    for (const PointerEvent& e : frames_.front().pointers) Input().Push(e);
    for (const KeyEvent& e : frames_.front().keys) Input().Push(e);
    frames_.pop_front();
}

void InputScriptPlayer::Start(const ScriptAction& a) {
    const std::string where = "input script: line " + std::to_string(a.line) + ": ";
    auto pointer = [&](PointerPhase phase, Vec2 p) {
        FrameInput f;
        f.pointers.push_back(PointerEvent{phase, pointerId_, p});
        frames_.push_back(std::move(f));
    };
    switch (a.verb) {
        case ScriptVerb::Tap:
        case ScriptVerb::TapObject: {
            Vec2 p = a.from;
            if (a.verb == ScriptVerb::TapObject) {
                // The object is looked up when the action starts, not when the script is read, so
                // the tap goes where the object is now.
                if (!FindTapTarget(a.text, &p)) {
                    Log(where + "tap-object \"" + EscapeForLog(a.text) +
                        "\": no active, visible object of that name on screen; nothing tapped");
                    // Nothing has been queued, so the script carries on with its next action.
                    return;
                }
                Log(where + "tap-object \"" + EscapeForLog(a.text) + "\" at " + Pixels(p));
            } else {
                Log(where + "tap at " + Pixels(p));
            }
            pointer(PointerPhase::Down, p);
            pointer(PointerPhase::Up, p);
            return;
        }
        case ScriptVerb::Drag: {
            Log(where + "drag from " + Pixels(a.from) + " to " + Pixels(a.to));
            pointer(PointerPhase::Down, a.from);
            // t runs from 1/6 to 6/6: a drag from x = 0 to x = 60 moves to 10, 20 and so on up to
            // 60. The last move already rests on the end point, and with press and release the
            // drag fills eight frames.
            for (int i = 1; i <= kDragMoveFrames; ++i) {
                const float t = static_cast<float>(i) / kDragMoveFrames;
                pointer(PointerPhase::Move, a.from + (a.to - a.from) * t);
            }
            pointer(PointerPhase::Up, a.to);
            return;
        }
        case ScriptVerb::KeyBack: {
            Log(where + "key back");
            FrameInput down, up;
            down.keys.push_back(KeyEvent{Key::Back, true});
            up.keys.push_back(KeyEvent{Key::Back, false});
            frames_.push_back(std::move(down));
            frames_.push_back(std::move(up));
            return;
        }
        case ScriptVerb::Screenshot:
            if (CaptureScreenToPng(a.text)) {
                Log(where + "screenshot written to " + EscapeForLog(a.text, 1000));
            } else {
                LogError(where + "the screenshot " + EscapeForLog(a.text, 1000) + " could not be written");
                // A failed screenshot is only counted; the script plays on and the caller reads
                // the total from FailedScreenshots.
                ++failedScreenshots_;
            }
            return;
    }
}

}  // namespace eng
