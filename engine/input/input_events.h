#pragma once
// Raw input as the front ends deliver it: pointer (mouse or touch) and keys.
// The SDL front end and tests push events; the UI's pointer routing drains
// them once a frame (in the app's input step), so events never arrive in the
// middle of game code.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/vec.h"

namespace eng {

enum class PointerPhase : uint8_t { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;  // 0 for the mouse, the finger id for touches
    Vec2 screenPixels;  // origin top-left, y down
};

// Keys the game cares about. Escape on the desktop is the Android back key.
enum class Key : uint8_t { Back, Other };

struct KeyEvent {
    Key key = Key::Other;
    bool down = true;
};

// App life events from the host or the window.
enum class AppEvent : uint8_t { Pause, Resume, Quit };

class InputQueue {
public:
    void Push(const PointerEvent& e) { pointers_.push_back(e); }
    void Push(const KeyEvent& e) { keys_.push_back(e); }
    void Push(AppEvent e) { appEvents_.push_back(e); }

    // Hands the queued events over and empties the queue.
    std::vector<PointerEvent> TakePointers() { return std::exchange(pointers_, {}); }
    std::vector<KeyEvent> TakeKeys() { return std::exchange(keys_, {}); }
    std::vector<AppEvent> TakeAppEvents() { return std::exchange(appEvents_, {}); }

private:
    std::vector<PointerEvent> pointers_;
    std::vector<KeyEvent> keys_;
    std::vector<AppEvent> appEvents_;
};

// The process-wide queue the front end fills.
InputQueue& Input();

}  // namespace eng
