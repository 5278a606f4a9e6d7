// Local and world transforms, and the rect of UI nodes.
#include <cmath>
#include <numbers>

#include "engine/scene/node.h"

namespace eng {
namespace {

constexpr float kDegToRad = static_cast<float>(std::numbers::pi / 180.0);

// Positive angles turn counter-clockwise: (1, 0) by 90 degrees gives (0, 1). Zero returns the
// input exactly and skips the trigonometry.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// A zero scale flattens an axis, so no inverse exists; 0 keeps infinities and NaN from division by
// zero out of UnapplyLocal.
float SafeDiv(float a, float b) {
    return b == 0 ? 0 : a / b;
}

}  // namespace

// With a parent rect 200 wide and pivot x 0.5, its left edge is at -100. Anchors from 0 to 1 and
// an own pivot x of 0.25 pick the point 0.25 * 200 - 100 = -50. Without a rect parent the
// reference is zero, so the anchored and local positions agree.
Vec2 Node::AnchorReference() const {
    if (!parent_ || !parent_->hasRect_) return {};
    const Vec2 size = parent_->RectSize();
    const Vec2 parentMin = Vec2::Scale(-parent_->pivot_, size);
    const Vec2 anchor = {anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                         anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return parentMin + Vec2::Scale(anchor, size);
}

Vec3 Node::LocalPosition() const {
    if (!hasRect_) return position_;
    const Vec2 p = AnchorReference() + anchoredPosition_;
    return {p.x, p.y, position_.z};
}

void Node::SetLocalPosition(Vec3 p) {
    if (!hasRect_) {
        position_ = p;
        return;
    }
    // Only the offset from the anchor is stored, so the local position shifts later if the
    // anchors, the pivot or the parent's size change.
    anchoredPosition_ = p.xy() - AnchorReference();
    position_.z = p.z;
}

Vec2 Node::AnchoredPosition() const {
    return hasRect_ ? anchoredPosition_ : position_.xy();
}

void Node::SetAnchoredPosition(Vec2 p) {
    if (hasRect_) {
        anchoredPosition_ = p;
    } else {
        position_.x = p.x;
        position_.y = p.y;
    }
}

void Node::EnableRect() {
    if (hasRect_) return;
    const Vec3 p = position_;
    // Must be set before SetLocalPosition, which otherwise takes the plain branch and leaves the
    // anchored position untouched.
    hasRect_ = true;
    SetLocalPosition(p);
}

// Climbs through rect parents until one is missing. Anchors from 0 to 1 in a parent 200 wide with
// a size delta of -20 give a width of 180.
Vec2 Node::RectSize() const {
    if (!hasRect_) return {};
    const Vec2 parentSize = (parent_ && parent_->hasRect_) ? parent_->RectSize() : Vec2{};
    return sizeDelta_ + Vec2::Scale(anchorMax_ - anchorMin_, parentSize);
}

void Node::SetRectSize(Vec2 size) {
    const Vec2 parentSize = (parent_ && parent_->hasRect_) ? parent_->RectSize() : Vec2{};
    sizeDelta_ = size - Vec2::Scale(anchorMax_ - anchorMin_, parentSize);
}

void Node::SetRectWidth(float w) {
    SetRectSize({w, RectSize().y});
}
void Node::SetRectHeight(float h) {
    SetRectSize({RectSize().x, h});
}

Rect Node::LocalRect() const {
    const Vec2 size = RectSize();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vec3, 4> Node::WorldCorners() const {
    const Rect r = LocalRect();
    return {LocalToWorld({r.x, r.y, 0}), LocalToWorld({r.x, r.y + r.height, 0}),
            LocalToWorld({r.x + r.width, r.y + r.height, 0}), LocalToWorld({r.x + r.width, r.y, 0})};
}

// Scales, then rotates, then moves by the local position; z is only scaled and moved. UnapplyLocal
// has to undo these steps in the reverse order.
Vec3 Node::ApplyLocal(Vec3 p) const {
    const Vec3 pos = LocalPosition();
    const Vec2 xy = Rotate({p.x * scale_.x, p.y * scale_.y}, rotation_);
    return {pos.x + xy.x, pos.y + xy.y, pos.z + p.z * scale_.z};
}

Vec3 Node::UnapplyLocal(Vec3 p) const {
    const Vec3 pos = LocalPosition();
    const Vec2 xy = Rotate({p.x - pos.x, p.y - pos.y}, -rotation_);
    return {SafeDiv(xy.x, scale_.x), SafeDiv(xy.y, scale_.y), SafeDiv(p.z - pos.z, scale_.z)};
}

Vec3 Node::LocalToWorld(Vec3 local) const {
    const Vec3 p = ApplyLocal(local);
    return parent_ ? parent_->LocalToWorld(p) : p;
}

// The outermost ancestor is undone first, the mirror of LocalToWorld, which applies this node
// first and the root last.
Vec3 Node::WorldToLocal(Vec3 world) const {
    const Vec3 p = parent_ ? parent_->WorldToLocal(world) : world;
    return UnapplyLocal(p);
}

// The local position is already in the parent's space, so the node's own scale and rotation play
// no part.
Vec3 Node::WorldPosition() const {
    const Vec3 p = LocalPosition();
    return parent_ ? parent_->LocalToWorld(p) : p;
}

void Node::SetWorldPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->WorldToLocal(p) : p);
}

float Node::WorldRotation() const {
    float r = 0;
    for (const Node* n = this; n; n = n->parent_) r += n->rotation_;
    return r;
}

Vec3 Node::WorldScale() const {
    Vec3 s{1, 1, 1};
    for (const Node* n = this; n; n = n->parent_) s = Vec3::Scale(s, n->scale_);
    return s;
}

}  // namespace eng
