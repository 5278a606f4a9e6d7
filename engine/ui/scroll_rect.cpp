/*
 * Moves a content node within a view by comparing two boxes, both in the space of the content's
 * parent. ViewBounds and ContentBounds feed OffsetFor, which says how far the content is out of
 * place, and AxisPosition, which gives the normalised position. A drag records its start in
 * OnBeginDrag, and OnDrag places the content from that start; LateUpdate brings it back inside
 * once no drag is on. These paths end in NotifyIfChanged, which compares with the last reported
 * position, so a baseline must exist before the content is moved.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/time/time.h"
#include "engine/ui/ui_space.h"

namespace eng {
namespace {

constexpr float kSnapDistance = 0.1f;  // the elastic return ends this close to the edge

float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Put(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// How far a drag that pulls `overStretch` past the edge shows the content past it.
float RubberDelta(float overStretch, float viewSize) {
    // Avoids dividing by a view of no size.
    if (viewSize <= 0) return 0;
    // The result grows ever more slowly and stays below viewSize: 100 past the edge of a 200 view
    // gives (1 - 1 / 1.275) * 200, about 43.
    const float damped = (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretch < 0 ? -damped : damped;
}

}  // namespace

// Drag state and the reported baseline are left out on purpose of the list, so a copy starts
// undragged and takes its own baseline.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      onValueChanged(other.onValueChanged),
      onBeginDrag(other.onBeginDrag),
      onEndDrag(other.onEndDrag) {}

Node* ScrollRect::ViewNode() const {
    Node* v = viewport.Get();
    return v ? v : GetNode();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Node* view = ViewNode();
    const Node* c = content.Get();
    if (!view || !c) return {};
    // Content without a parent has world space as its parent space, so the corners are then used
    // unconverted.
    const Node* space = c->Parent();
    Bounds b;
    bool first = true;
    for (const Vec3& w : view->WorldCorners()) {
        const Vec2 p = space ? space->WorldToLocal(w).xy() : w.xy();
        if (first) {
            b.min = b.max = p;
            first = false;
        }
        // Taking the extremes of the corners gives an upright box even when the view is rotated
        // relative to this space.
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

ScrollRect::Bounds ScrollRect::ContentBounds(const Bounds& view) const {
    const Node* c = content.Get();
    if (!c) return {};
    const Rect r = c->LocalRect();
    const Vec3 pos = c->LocalPosition();
    const Vec3 s = c->LocalScale();
    Bounds b;
    b.min = {pos.x + r.x * s.x, pos.y + r.y * s.y};
    b.max = {b.min.x + r.width * s.x, b.min.y + r.height * s.y};
    // Content smaller than the viewport counts as the viewport's size, grown about its pivot.
    const Vec2 excess = view.Size() - b.Size();
    const Vec2 pivot = c->Pivot();
    // A 200 wide content in a 300 view has an excess of 100: pivot 0.5 adds 50 on each side, pivot
    // 0 adds it all on the right.
    if (excess.x > 0) {
        b.min.x -= excess.x * pivot.x;
        b.max.x += excess.x * (1 - pivot.x);
    }
    if (excess.y > 0) {
        b.min.y -= excess.y * pivot.y;
        b.max.y += excess.y * (1 - pivot.y);
    }
    return b;
}

// With a view of 0 to 100, content that would land at 10 to 210 gets -10. The two edge tests
// cannot both hold, because ContentBounds is at least as large as the view. Axes switched off keep
// an offset of 0.
Vec2 ScrollRect::OffsetFor(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    const Bounds cb = ContentBounds(view);
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        const float min = Get(cb.min, axis) + Get(delta, axis);
        const float max = Get(cb.max, axis) + Get(delta, axis);
        if (min > Get(view.min, axis)) {
            Put(offset, axis, Get(view.min, axis) - min);
        } else if (max < Get(view.max, axis)) {
            Put(offset, axis, Get(view.max, axis) - max);
        }
    }
    return offset;
}

float ScrollRect::AxisPosition(int axis) const {
    if (!content) return 0;
    const Bounds view = ViewBounds();
    const Bounds cb = ContentBounds(view);
    const float hidden = Get(cb.Size(), axis) - Get(view.Size(), axis);
    const float viewMin = Get(view.min, axis);
    const float contentMin = Get(cb.min, axis);
    // With nothing hidden there is no range to divide by, so the answer is just one end or the
    // other: 1 when the content lies left of or below the view's edge, else 0.
    if (hidden <= 0) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
    return (viewMin - contentMin) / hidden;
}

// The inverse of AxisPosition: with 300 hidden, value 0.5 puts the content's lower edge 150 before
// the view's. Shifting the local position by `delta` shifts the bounds by the same amount.
void ScrollRect::SetAxisPosition(int axis, float value) {
    Node* c = content.Get();
    if (!c) return;
    if (movementType == MovementType::Clamped) value = std::clamp(value, 0.0f, 1.0f);
    const Bounds view = ViewBounds();
    const Bounds cb = ContentBounds(view);
    const float hidden = Get(cb.Size(), axis) - Get(view.Size(), axis);
    const float wantedMin = Get(view.min, axis) - value * hidden;
    const float delta = wantedMin - Get(cb.min, axis);
    if (std::fabs(delta) <= 1e-4f) return;
    Vec3 p = c->LocalPosition();
    if (axis == 0)
        p.x += delta;
    else
        p.y += delta;
    c->SetLocalPosition(p);
}

Vec2 ScrollRect::NormalizedPosition() const {
    return {AxisPosition(0), AxisPosition(1)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    // Must come before the move; a baseline first taken afterwards would already hold the new
    // position and no change would be reported.
    EnsureBaseline();
    SetAxisPosition(0, position.x);
    SetAxisPosition(1, position.y);
    NotifyIfChanged();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    EnsureBaseline();
    SetAxisPosition(0, x);
    NotifyIfChanged();
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    EnsureBaseline();
    SetAxisPosition(1, y);
    NotifyIfChanged();
}

void ScrollRect::MoveContentTo(Vec2 localPosition) {
    Node* c = content.Get();
    if (!c) return;
    Vec3 p = c->LocalPosition();
    if (horizontal) p.x = localPosition.x;
    if (vertical) p.y = localPosition.y;
    c->SetLocalPosition(p);
}

void ScrollRect::EnsureBaseline() {
    if (reported_ || !content) return;
    lastReported_ = NormalizedPosition();
    reported_ = true;
}

void ScrollRect::NotifyIfChanged() {
    if (!content) return;
    EnsureBaseline();
    const Vec2 now = NormalizedPosition();
    if (now == lastReported_) return;
    // Stored before the call, so a handler that sets the same position again finds no change and
    // does not recurse.
    lastReported_ = now;
    onValueChanged.Invoke(now);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    Node* c = content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    EnsureBaseline();
    dragging_ = true;
    pointerStart_ = ScreenToLocal(c->Parent(), e.pressPosition);  // the content follows the finger from the press
    contentStart_ = c->LocalPosition().xy();
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    Node* c = content.Get();
    if (!dragging_ || !c) return;
    const Vec2 pointer = ScreenToLocal(c->Parent(), e.position);
    // Measured from the start of the drag, not from the last event, so rounding and edge
    // corrections do not build up.
    Vec2 wanted = contentStart_ + (pointer - pointerStart_);
    const Vec2 current = c->LocalPosition().xy();
    if (!horizontal) wanted.x = current.x;
    if (!vertical) wanted.y = current.y;
    const Vec2 offset = OffsetFor(wanted - current);
    // This puts the content exactly at the edge; the elastic branch then lets part of the pull
    // back in. Pulled 100 past a 200 view, offset is -100 and the content ends about 43 past the
    // edge.
    wanted += offset;
    if (movementType == MovementType::Elastic) {
        const Vec2 viewSize = ViewBounds().Size();
        if (offset.x != 0) wanted.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) wanted.y -= RubberDelta(offset.y, viewSize.y);
    }
    MoveContentTo(wanted);
    NotifyIfChanged();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.Invoke();
}

void ScrollRect::OnEnable() {
    // Forces a fresh baseline, so moves made while disabled are not reported as a change.
    reported_ = false;
    EnsureBaseline();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    EnsureBaseline();
    Node* c = content.Get();
    if (c && !dragging_ && movementType != MovementType::Unrestricted) {
        const Vec2 offset = OffsetFor({});
        if (offset.x != 0 || offset.y != 0) {
            Vec2 step = offset;
            if (movementType == MovementType::Elastic) {
                const float dt = Time::unscaledDeltaTime();
                // Exponential decay makes the return independent of frame rate: with elasticity
                // 0.1 the time constant is 0.025 s, so a 1/60 s frame keeps about 51% of the
                // offset. The lower bound avoids dividing by zero. Within kSnapDistance the whole
                // offset is taken, which ends the return.
                const float keep = std::exp(-dt / std::max(elasticity * 0.25f, 1e-3f));
                if (std::fabs(offset.x) > kSnapDistance) step.x = offset.x * (1 - keep);
                if (std::fabs(offset.y) > kSnapDistance) step.y = offset.y * (1 - keep);
            }
            MoveContentTo(c->LocalPosition().xy() + step);
        }
    }
    NotifyIfChanged();
}

void ScrollRect::RemapReferences(const CloneMap& map) {
    content = map.Map(content);
    viewport = map.Map(viewport);
    onValueChanged.Remap(map);
    onBeginDrag.Remap(map);
    onEndDrag.Remap(map);
}

}  // namespace eng
