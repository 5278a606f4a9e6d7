#pragma once
// A scroll view: `content` (a rect node) moves inside `viewport` (the
// scroll rect's own node when unset), along the axes switched on, by drags
// or from code.
//
// The normalised position is (0, 0) with the content's left and bottom edges
// on the viewport's, (1, 1) with its right and top edges on the viewport's.
// `onValueChanged(position)` runs on every change however it comes: a drag,
// SetNormalizedPosition (so a tween of it), the content moved or resized by
// other code (noticed in the frame's late update), the elastic return.
//
// Movement: Clamped keeps the content inside; Elastic lets a drag pull it
// past the edges with growing resistance and springs it back over about
// `elasticity` seconds after the drag; Unrestricted does neither. There is
// no inertia: the content stops where the drag leaves it.
//
// Drags: the scroll view handles begin / drag / end on its node (a drag
// that starts on a button inside the content scrolls, and the button's tap
// is dropped). Other components on the same node that implement the drag
// handlers get the same calls; `onBeginDrag` / `onEndDrag` run too.
#include "engine/base/vec.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace eng {

class ScrollRect : public Cloneable<ScrollRect>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType : uint8_t { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    Handle<Node> content;
    Handle<Node> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    Event<Vec2> onValueChanged;
    Event<> onBeginDrag;
    Event<> onEndDrag;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
    };
    Node* ViewNode() const;
    // Both in the space of the content's parent; the content's grown to the viewport's size where smaller.
    Bounds ViewBounds() const;
    Bounds ContentBounds(const Bounds& view) const;
    // What would bring the content, moved by `delta`, back inside the viewport.
    Vec2 OffsetFor(Vec2 delta) const;
    float AxisPosition(int axis) const;
    void SetAxisPosition(int axis, float value);
    void MoveContentTo(Vec2 localPosition);
    void EnsureBaseline();  // remembers the position last reported, once there is content
    void NotifyIfChanged();

    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 lastReported_;
    bool reported_ = false;
};

}  // namespace eng
