#pragma once
// Pointer events as the UI's components receive them, and the handler
// interfaces they implement. A component takes part by also deriving from
// one or more of the interfaces:
//
//   class Board : public eng::Cloneable<Board>, public eng::IPointerDownHandler,
//                 public eng::IDragHandler, public eng::IEndDragHandler { ... };
//
// Routing (event_system.h): a press goes to the topmost raycast hit under the
// pointer and from there up its parents to the first node with an active,
// enabled component implementing the interface; every such component on that
// node gets the call, in component order. Drags, the release and the click go
// to the nodes chosen at the press.
#include "engine/base/vec.h"
#include "engine/scene/object.h"

namespace eng {

class Node;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen pixels, origin top-left, y down
    Vec2 pressPosition;  // where the press began, screen pixels
    Vec2 delta;          // moved since the previous event of this pointer, screen pixels
    bool dragging = false;
    Handle<Node> pressNode;  // the node that took the press (down handler), if any
    Handle<Node> dragNode;   // the node that takes the drag, if any
    Handle<Node> hitNode;    // the topmost raycast hit under the pointer at this event

    // The position in canvas units (origin at the centre, y up).
    Vec2 CanvasPosition() const;
    // The position in world units (the canvas root carries 1 / 100).
    Vec3 WorldPosition() const;
    // The position in `node`'s local space (its rect's units).
    Vec2 LocalPosition(const Node* node) const;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// The release of a press, sent to the node that took the press wherever the pointer is.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// A press and release over the same handler, unless a drag handled by another node began in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};

// Drags start once the pointer has moved the event system's drag threshold
// (in pixels) from the press. A handler that applies its own rule (the
// board's 4-pixel swap) returns false from UseDragThreshold: its drag starts
// with the first move.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual bool UseDragThreshold() const { return true; }
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace eng
