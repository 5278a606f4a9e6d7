#pragma once
// Scripted play: a text file of timed input that drives the game as a
// player would, one action a line:
//
//   at SECONDS tap X Y                 press and release at screen pixel (X, Y)
//   at SECONDS tap-object NAME         tap the centre of the first active, visible object named NAME
//   at SECONDS drag X1 Y1 X2 Y2        press at (X1, Y1), move to (X2, Y2) over a few frames, release
//   at SECONDS key back                the Android back key (Escape on the desktop)
//   at SECONDS screenshot FILE         write the frame as it stands to FILE (PNG)
//
// SECONDS is game time since the start (the frame clock, unscaled), lines
// in time order; X and Y are screen pixels of the frame (origin top-left,
// y down). NAME and FILE run to the end of the line. Blank lines and lines
// starting with '#' are skipped.
//
// Taps and drags become pointer events in eng::Input(), so they go through
// the UI's pointer routing like a finger's. A gesture spans several frames;
// an action due while one is under way waits for it to end.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/vec.h"
#include "engine/input/input_events.h"

namespace eng {

class Node;

// The latest time a script may name: about 11 days of game time.
inline constexpr double kMaxScriptSeconds = 1'000'000;

enum class ScriptVerb : uint8_t { Tap, TapObject, Drag, KeyBack, Screenshot };

struct ScriptAction {
    int line = 0;  // 1-based line in the file
    double seconds = 0;
    ScriptVerb verb = ScriptVerb::Tap;
    Vec2 from;         // tap, drag
    Vec2 to;           // drag
    std::string text;  // tap-object: the name; screenshot: the file
};

struct InputScript {
    std::vector<ScriptAction> actions;
};

// The script in `text`, or none with "line N: ..." in `error`.
std::optional<InputScript> ParseInputScript(std::string_view text, std::string* error);
// The script in the file at `path`, or none with the file and line in `error`.
std::optional<InputScript> LoadInputScript(const std::string& path, std::string* error);

// The first active, visible object named `name` in draw order (the active
// scene, then the kept nodes): not switched off by a canvas group's alpha,
// its centre on the screen and inside any clipping rect. Null when there is
// none; `pixels` gets its centre in screen pixels.
Node* FindTapTarget(std::string_view name, Vec2* pixels);

class InputScriptPlayer {
public:
    // Frames a drag takes to move from its start to its end.
    static constexpr int kDragMoveFrames = 6;

    explicit InputScriptPlayer(InputScript script, int pointerId = 0);

    // Runs between frames: the actions due by `unscaledTicks` of game time
    // start (a screenshot is taken at once), and the next frame's part of a
    // gesture under way is queued in eng::Input().
    void BeforeFrame(int64_t unscaledTicks);

    // Every action has run and its last input has been handed over.
    bool Done() const { return next_ >= script_.actions.size() && frames_.empty(); }
    // Screenshots that could not be written.
    int FailedScreenshots() const { return failedScreenshots_; }

private:
    struct FrameInput {
        std::vector<PointerEvent> pointers;
        std::vector<KeyEvent> keys;
    };
    void Start(const ScriptAction& action);
    void EmitFrame();

    InputScript script_;
    int pointerId_;
    size_t next_ = 0;
    std::deque<FrameInput> frames_;
    int failedScreenshots_ = 0;
};

}  // namespace eng
