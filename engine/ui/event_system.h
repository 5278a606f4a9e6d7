#pragma once
// Routes the front end's pointer and key events to the UI, once a frame in
// the app's input step (the queue `eng::Input()` is drained there).
//
// Pointers (each pointer id on its own):
//   press    the topmost graphic under the pointer that is a raycast target
//            (last drawn first; inside a canvas group that blocks raycasts;
//            not in a dim layer's hole; passing its alpha hit test) is the
//            hit. From it, up through its parents, the first node with an
//            active, enabled handler takes each kind of event: down, up,
//            click and drag are looked up separately. A hit with no handler
//            above it swallows the press (a popup's backdrop stops taps).
//            OnPointerDown goes out at once.
//   move     once the pointer is `dragThresholdPixels` from the press (at
//            once for handlers whose UseDragThreshold() is false), the drag
//            node gets OnBeginDrag, then OnDrag on every move. A drag taken
//            by another node than the click node cancels the click (a drag
//            on a scroll view's button scrolls instead of tapping).
//   release  OnPointerUp to the node that took the up at the press, then
//            OnPointerClick when the release is over the same click node,
//            then OnEndDrag if a drag began. Cancel: the same without the click.
// Every component of the chosen node that implements the interface gets the
// call, in component order. Handlers may destroy nodes (their own too),
// create new ones or load scenes: nodes are held by handle, and a node being
// destroyed gets nothing more.
//
// A press outside the focused input field ends its editing first.
//
// Keys: Keys::GetKeyDown / GetKeyUp hold for the frame in which the key
// went down / up (from this input step to the next); GetKey while held.
//
// Make one per app (the game's main and each UI test); it hooks itself into
// the app's input step and unhooks when destroyed. Destroy it before its app.
#include <array>
#include <cstdint>
#include <map>

#include "engine/input/input_events.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {

class App;

class EventSystem {
public:
    explicit EventSystem(App& app);
    EventSystem();  // on App::Current()
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently made event system still alive, or nullptr.
    static EventSystem* Current();

    float dragThresholdPixels = 10;

    // The input step: drains eng::Input() and routes every event.
    void ProcessInput();
    void Dispatch(const PointerEvent& e);
    void Dispatch(const KeyEvent& e);

    // The topmost node whose graphic catches a pointer at this screen point.
    Node* Raycast(Vec2 screenPixels) const;
    bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }

    bool GetKey(Key key) const { return keys_[Index(key)].held; }
    bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
    bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }

private:
    struct PointerState {
        Vec2 pressPosition, lastPosition;
        Handle<Node> downNode, upNode, clickNode, dragNode;
        bool eligibleForClick = false;
        bool dragging = false;
        bool useThreshold = true;
    };
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    static constexpr size_t kKeys = static_cast<size_t>(Key::Other) + 1;
    static size_t Index(Key key) { return static_cast<size_t>(key) < kKeys ? static_cast<size_t>(key) : kKeys - 1; }

    void Press(int id, Vec2 pos);
    void Move(int id, Vec2 pos);
    void Release(int id, Vec2 pos, bool cancelled);
    PointerEventData MakeData(int id, Vec2 pos, Vec2 delta, const PointerState& st, Node* hit) const;

    App& app_;
    uint32_t hook_ = 0;
    std::map<int, PointerState> pointers_;
    std::array<KeyState, kKeys> keys_{};
};

// The current event system's keys (false when there is none).
class Keys {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
};

}  // namespace eng
