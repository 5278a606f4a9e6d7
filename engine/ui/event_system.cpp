/*
 * Turns queued key and pointer events into calls on scene components. ProcessInput runs from the
 * app's input hook, updates the key flags and then hands pointer events to Press, Move or Release.
 * Press raycasts, finds the nodes for down, up, click and drag, and stores them in `pointers_`
 * under the pointer's id. Move and Release work from that record; Release looks again just to
 * confirm the click. Send makes the calls and allows for handlers that change the scene. Live()
 * lists the existing systems, so that Keys can find the newest.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/app/app.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_space.h"
#include "engine/ui/ui_walk.h"

namespace eng {
namespace {

std::vector<EventSystem*>& Live() {
    static std::vector<EventSystem*> live;
    return live;
}

bool Takes(const Component* c) {
    return c && c->IsActiveAndEnabled() && !c->DestroyRequested();
}

template <class I>
bool HasHandler(const Node* n) {
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
        const Component* c = n->ComponentAt(i);
        if (Takes(c) && dynamic_cast<const I*>(c)) return true;
    }
    return false;
}

template <class I>
Node* FindHandler(Node* from) {
    for (Node* n = from; n; n = n->Parent()) {
        if (HasHandler<I>(n)) return n;
    }
    return nullptr;
}

// Any one of the three drag interfaces is enough to claim the drag, so a node that handles just
// OnEndDrag hides a full drag handler on its parent.
Node* FindDragNode(Node* from) {
    for (Node* n = from; n; n = n->Parent()) {
        if (HasHandler<IDragHandler>(n) || HasHandler<IBeginDragHandler>(n) || HasHandler<IEndDragHandler>(n)) return n;
    }
    return nullptr;
}

bool UsesThreshold(const Node* n) {
    if (!n) return true;
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
        const Component* c = n->ComponentAt(i);
        const auto* d = dynamic_cast<const IDragHandler*>(c);
        // One active handler that opts out of the threshold decides for the whole node.
        if (Takes(c) && d && !d->UseDragThreshold()) return false;
    }
    return true;
}

// Calls `f` on every handler of the node; stops when the node goes away.
template <class I, class F>
void Send(const Handle<Node>& target, F&& f) {
    Node* n = target.Get();
    if (!n || n->IsDestroying()) return;
    // The count is taken up front, so components added by a handler during this send do not get
    // the call.
    const size_t count = n->ComponentCount();
    for (size_t i = 0; i < count; ++i) {
        // Looked up again on each pass, since the previous handler may have destroyed the node or
        // removed components.
        n = target.Get();
        if (!n || n->IsDestroying() || i >= n->ComponentCount()) return;
        Component* c = n->ComponentAt(i);
        if (!Takes(c)) continue;
        if (I* handler = dynamic_cast<I*>(c)) f(*handler);
    }
}

// Edges count as inside; a clip that is not enabled accepts every point.
bool InClip(const ClipRect& clip, Vec2 canvas) {
    return !clip.enabled ||
        (canvas.x >= clip.min.x && canvas.x <= clip.max.x && canvas.y >= clip.min.y && canvas.y <= clip.max.y);
}

}  // namespace

EventSystem::EventSystem() : EventSystem(App::Current()) {}

EventSystem::EventSystem(App& app) : app_(app) {
    // The hook captures `this`, so the destructor must remove it.
    hook_ = app_.AddInputHook([this] { ProcessInput(); });
    Live().push_back(this);
}

EventSystem::~EventSystem() {
    app_.RemoveInputHook(hook_);
    auto& live = Live();
    // Erased by value, so systems may be destroyed in any order and Current() falls back to the
    // newest one left.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

EventSystem* EventSystem::Current() {
    return Live().empty() ? nullptr : Live().back();
}

void EventSystem::ProcessInput() {
    // Down and up last one input step, so they are cleared before new events arrive. Keys go
    // before pointers, so pointer handlers see this frame's keys.
    for (KeyState& k : keys_) k.down = k.up = false;
    for (const KeyEvent& e : Input().TakeKeys()) Dispatch(e);
    for (const PointerEvent& e : Input().TakePointers()) Dispatch(e);
}

void EventSystem::Dispatch(const KeyEvent& e) {
    KeyState& k = keys_[Index(e.key)];
    if (e.down) {
        if (!k.held) k.down = true;  // held keys repeat without going down again
        k.held = true;
    } else if (k.held) {
        k.held = false;
        // An up counts only after a down. A key pressed and released within one step ends with
        // `down` and `up` both true and `held` false.
        k.up = true;
    }
}

void EventSystem::Dispatch(const PointerEvent& e) {
    switch (e.phase) {
        case PointerPhase::Down: Press(e.pointerId, e.screenPixels); break;
        case PointerPhase::Move: Move(e.pointerId, e.screenPixels); break;
        case PointerPhase::Up: Release(e.pointerId, e.screenPixels, false); break;
        case PointerPhase::Cancel: Release(e.pointerId, e.screenPixels, true); break;
    }
}

Node* EventSystem::Raycast(Vec2 screenPixels) const {
    const Vec3 world = ScreenToWorld(screenPixels);
    const Vec2 canvas = Screen::ScreenToCanvas(screenPixels);
    Node* top = nullptr;
    WalkUi([&](Node* n, const UiState& state) {
        if (!state.blocksRaycasts || !InClip(state.clip, canvas)) return;
        for (size_t i = 0; i < n->ComponentCount(); ++i) {
            const auto* g = dynamic_cast<const Graphic*>(n->ComponentAt(i));
            if (g && g->raycastTarget && Takes(g) && g->HitTest(world)) {
                // Overwritten by later hits; the return leaves just this node's visit and the walk
                // goes on.
                top = n;  // later in draw order is on top
                return;
            }
        }
    });
    return top;
}

PointerEventData EventSystem::MakeData(int id, Vec2 pos, Vec2 delta, const PointerState& st, Node* hit) const {
    PointerEventData d;
    d.pointerId = id;
    d.position = pos;
    d.pressPosition = st.pressPosition;
    d.delta = delta;
    d.dragging = st.dragging;
    d.pressNode = st.downNode;
    d.dragNode = st.dragNode;
    d.hitNode = hit;
    return d;
}

void EventSystem::Press(int id, Vec2 pos) {
    // Ends the old press as a cancel at its last known position: up and end-drag go out, a click
    // does not.
    if (pointers_.count(id)) Release(id, pointers_[id].lastPosition, true);  // its release was lost

    // Held by handle because ending the field's editing runs `onEndEdit` listeners, which may
    // destroy the hit node.
    Handle<Node> hit = Raycast(pos);
    if (InputField* field = InputField::Focused()) {
        const Node* fieldNode = field->GetNode();
        if (!hit || !fieldNode || !hit->IsChildOf(fieldNode)) field->DeactivateInputField();
    }
    Node* h = hit.Get();
    PointerState st;
    st.pressPosition = st.lastPosition = pos;
    st.downNode = FindHandler<IPointerDownHandler>(h);
    st.upNode = FindHandler<IPointerUpHandler>(h);
    st.clickNode = FindHandler<IPointerClickHandler>(h);
    st.dragNode = FindDragNode(h);
    st.eligibleForClick = st.clickNode.WasSet();
    st.useThreshold = UsesThreshold(st.dragNode.Get());
    // Stored before OnPointerDown goes out, so handlers find the pointer down and may release it
    // themselves.
    pointers_[id] = st;

    const PointerEventData data = MakeData(id, pos, {}, st, h);
    Send<IPointerDownHandler>(st.downNode, [&](IPointerDownHandler& x) { x.OnPointerDown(data); });
}

void EventSystem::Move(int id, Vec2 pos) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;  // hovering: nothing to do
    PointerState& st = it->second;
    const Vec2 delta = pos - st.lastPosition;
    // Updated even before a drag begins, so the first OnDrag carries just the latest step. With a
    // threshold of 10, a press at x 0 and moves to 6 and 12 begin the drag at 12 with a delta of
    // 6.
    st.lastPosition = pos;
    if (!st.dragNode.WasSet()) return;

    bool begin = false;
    if (!st.dragging && (!st.useThreshold || (pos - st.pressPosition).Length() >= dragThresholdPixels)) {
        st.dragging = true;
        begin = true;
        // When one node takes both click and drag, the click survives the drag.
        if (!(st.clickNode == st.dragNode)) st.eligibleForClick = false;
    }
    if (!st.dragging) return;
    const PointerState snapshot = st;  // handlers may press or release other pointers
    const PointerEventData data = MakeData(id, pos, delta, snapshot, Raycast(pos));
    if (begin) Send<IBeginDragHandler>(snapshot.dragNode, [&](IBeginDragHandler& x) { x.OnBeginDrag(data); });
    // OnBeginDrag may have ended this pointer's press; then no OnDrag follows.
    if (!pointers_.count(id)) return;
    Send<IDragHandler>(snapshot.dragNode, [&](IDragHandler& x) { x.OnDrag(data); });
}

void EventSystem::Release(int id, Vec2 pos, bool cancelled) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    const PointerState st = it->second;
    // Erased before any handler runs, so they see the pointer as up and a new press made by one of
    // them is not lost. The copy in `st` serves the rest.
    pointers_.erase(it);

    Node* hit = Raycast(pos);
    const PointerEventData data = MakeData(id, pos, pos - st.lastPosition, st, hit);
    Send<IPointerUpHandler>(st.upNode, [&](IPointerUpHandler& x) { x.OnPointerUp(data); });
    if (!cancelled && st.eligibleForClick && st.clickNode) {
        // The release may land on a node made or destroyed by the up handlers: look again.
        Node* over = FindHandler<IPointerClickHandler>(Raycast(pos));
        // Compares handler nodes, not hit nodes: pressing a button's label and releasing on its
        // background still clicks.
        if (over && st.clickNode == over) {
            Send<IPointerClickHandler>(st.clickNode, [&](IPointerClickHandler& x) { x.OnPointerClick(data); });
        }
    }
    // Sent on cancel too, so a drag handler can drop its state.
    if (st.dragging) Send<IEndDragHandler>(st.dragNode, [&](IEndDragHandler& x) { x.OnEndDrag(data); });
}

bool Keys::GetKey(Key key) {
    const EventSystem* es = EventSystem::Current();
    return es && es->GetKey(key);
}

bool Keys::GetKeyDown(Key key) {
    const EventSystem* es = EventSystem::Current();
    return es && es->GetKeyDown(key);
}

bool Keys::GetKeyUp(Key key) {
    const EventSystem* es = EventSystem::Current();
    return es && es->GetKeyUp(key);
}

}  // namespace eng
