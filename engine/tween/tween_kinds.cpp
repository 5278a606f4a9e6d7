/*
 * Animates a node's position, scale or rotation, as a plain property change, a jump, a path or a
 * shake. Each constructor sets `target` to the node, which ties the tween to the node's life;
 * node_ itself is a raw pointer and must not be used once the node is gone. Capture reads the
 * node's state when the tween starts, and Apply then works out each pose from that state and the
 * eased progress, which back curves can push outside [0, 1].
 */
#include "engine/tween/tween_kinds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/app.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_manager.h"

namespace eng {
namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;

Vec3 Lerp(Vec3 a, Vec3 b, double e) {
    return TweenLerp(a, b, e);
}

}  // namespace

NodePropertyTween::NodePropertyTween(Node* node, Property property, Vec3 value, bool relative)
    : node_(node), property_(property), value_(value), relative_(relative) {
    target = node;
}

// The one-axis properties read the whole vector, and Apply uses just their own axis. Rotation
// travels in x.
Vec3 NodePropertyTween::Read() const {
    switch (property_) {
        case Property::LocalPosition:
        case Property::LocalX:
        case Property::LocalY: return node_->LocalPosition();
        case Property::AnchoredPosition:
        case Property::AnchoredX:
        case Property::AnchoredY: return Vec3(node_->AnchoredPosition());
        case Property::WorldPosition: return node_->WorldPosition();
        case Property::Scale:
        case Property::ScaleX:
        case Property::ScaleY: return node_->LocalScale();
        case Property::Rotation: return {node_->LocalRotation(), 0, 0};
    }
    return {};
}

void NodePropertyTween::Capture() {
    from_ = Read();
    // From 10 with a value of 5, an absolute tween ends at 5 and a relative one at 15. Scale is
    // relative by adding too, not by multiplying.
    to_ = relative_ ? from_ + value_ : value_;
}

void NodePropertyTween::Apply(double e) {
    const Vec3 v = Lerp(from_, to_, e);
    switch (property_) {
        case Property::LocalPosition: node_->SetLocalPosition(v); break;
        case Property::LocalX: {
            // The current position is read again and only one axis replaced, so a tween on the
            // other axis can run at the same time.
            Vec3 p = node_->LocalPosition();
            p.x = v.x;
            node_->SetLocalPosition(p);
            break;
        }
        case Property::LocalY: {
            Vec3 p = node_->LocalPosition();
            p.y = v.y;
            node_->SetLocalPosition(p);
            break;
        }
        case Property::AnchoredPosition: node_->SetAnchoredPosition(v.xy()); break;
        case Property::AnchoredX: {
            Vec2 p = node_->AnchoredPosition();
            p.x = v.x;
            node_->SetAnchoredPosition(p);
            break;
        }
        case Property::AnchoredY: {
            Vec2 p = node_->AnchoredPosition();
            p.y = v.y;
            node_->SetAnchoredPosition(p);
            break;
        }
        case Property::WorldPosition: node_->SetWorldPosition(v); break;
        case Property::Scale: node_->SetLocalScale(v); break;
        case Property::ScaleX: {
            Vec3 s = node_->LocalScale();
            s.x = v.x;
            node_->SetLocalScale(s);
            break;
        }
        case Property::ScaleY: {
            Vec3 s = node_->LocalScale();
            s.y = v.y;
            node_->SetLocalScale(s);
            break;
        }
        case Property::Rotation: node_->SetLocalRotation(v.x); break;
    }
}

JumpTween::JumpTween(Node* node, Vec3 end, float height, int jumps, bool world)
    : node_(node), to_(end), height_(height), jumps_(jumps < 1 ? 1 : jumps), world_(world) {
    target = node;
}

void JumpTween::Capture() {
    from_ = world_ ? node_->WorldPosition() : node_->LocalPosition();
}

void JumpTween::Apply(double e) {
    Vec3 p = Lerp(from_, to_, e);
    // One parabola per jump, 0 at both ends of each.
    const double s = e * jumps_;
    // With two jumps, e 0.25 gives s 0.5 and f 0.5, the top of the first arc, where the lift is
    // exactly height_. From e 1 on the lift is 0, so an overshooting ease does not begin another
    // jump.
    const double f = e >= 1 ? 0.0 : s - std::floor(s);
    p.y += static_cast<float>(height_ * 4.0 * f * (1.0 - f));
    if (world_)
        node_->SetWorldPosition(p);
    else
        node_->SetLocalPosition(p);
}

PathTween::PathTween(Node* node, BezierPath path, PathOptions options, bool world)
    : node_(node), path_(std::move(path)), options_(options), world_(world) {
    target = node;
}

void PathTween::Capture() {
    const Vec3 start = world_ ? node_->WorldPosition() : node_->LocalPosition();
    // The path begins at the node's position at this moment, so it can be measured only now and
    // not in the constructor.
    arc_ = ArcLengthPath(start, path_, options_.resolution);
}

void PathTween::Apply(double e) {
    const float t = static_cast<float>(e);
    const Vec3 p = arc_.PointAt(t);
    if (world_)
        node_->SetWorldPosition(p);
    else
        node_->SetLocalPosition(p);
    if (!options_.faceTravel) return;
    const float ahead = options_.lookAhead > 0 ? options_.lookAhead : 0.01f;
    // Close to the end there is nothing ahead to look at, so the direction comes from a point
    // behind: with a look-ahead of 0.01 and t 0.995, it runs from 0.985 to 0.995.
    const Vec3 a = t + ahead <= 1 ? p : arc_.PointAt(t - ahead);
    const Vec3 b = t + ahead <= 1 ? arc_.PointAt(t + ahead) : p;
    const Vec3 d = b - a;
    // Two equal points give no direction; the node keeps the rotation it has.
    if (d.x == 0 && d.y == 0) return;
    float angle = static_cast<float>(std::atan2(d.y, d.x) * kRadToDeg) + options_.angleOffset;
    // The angle was measured in world space but is set locally: 90 degrees under a parent turned
    // by 30 becomes 60.
    if (world_ && node_->Parent()) angle -= node_->Parent()->WorldRotation();
    node_->SetLocalRotation(angle);
}

ShakeTween::ShakeTween(Node* node, Kind kind, float strength, int vibrato, float randomness, bool fadeOut)
    : node_(node),
      kind_(kind),
      strength_(strength),
      vibrato_(vibrato < 1 ? 1 : vibrato),
      randomness_(randomness),
      fadeOut_(fadeOut) {
    target = node;
    // Replaces the default ease of TweenCore, so the waypoints are spaced evenly in time.
    ease = Ease::Linear;
}

void ShakeTween::Capture() {
    start_ = kind_ == Kind::Position ? node_->LocalPosition() : Vec3{node_->LocalRotation(), 0, 0};
    Random& rng = App::Current().tweens().ShakeRandom();
    // `vibrato` shakes per second, at least two waypoints, ending at rest.
    const double seconds = TicksToSeconds(duration);
    // A vibrato of 10 over 0.5 seconds gives 5 waypoints, four random ones and the rest position;
    // over 0.1 seconds the minimum of 2 applies.
    const int count = std::max(2, static_cast<int>(std::lround(vibrato_ * seconds)));
    offsets_.clear();
    float angle = rng.Range(0.0f, 360.0f);
    for (int i = 0; i < count - 1; ++i) {
        // With 5 waypoints the random ones fade by 1, 0.75, 0.5 and 0.25, and the closing rest
        // point completes the run to 0.
        const float fade = fadeOut_ ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        const float amplitude = strength_ * fade;
        if (kind_ == Kind::Rotation) {
            // Rotation swings to alternating sides, with the jitter added in degrees and faded
            // along with the strength.
            const float sign = i % 2 == 0 ? 1.0f : -1.0f;
            const float jitter = rng.Range(-randomness_, randomness_) * fade;
            offsets_.push_back({sign * amplitude + jitter, 0, 0});
        } else {
            // Each step turns about half a circle, give or take `randomness` degrees.
            if (i > 0) angle += 180.0f + rng.Range(-randomness_, randomness_);
            const double r = angle / kRadToDeg;
            offsets_.push_back(
                {static_cast<float>(amplitude * std::cos(r)), static_cast<float>(amplitude * std::sin(r)), 0});
        }
    }
    // The closing rest point also keeps offsets_ from being empty, which Apply relies on when it
    // takes size() - 1.
    offsets_.push_back({});
}

void ShakeTween::Apply(double e) {
    // Straight lines from rest through each waypoint.
    const double pos = std::clamp(e, 0.0, 1.0) * static_cast<double>(offsets_.size());
    // At e 1, pos equals the size, one past the last waypoint, so the index is held back.
    const size_t i = std::min(static_cast<size_t>(pos), offsets_.size() - 1);
    const float f = static_cast<float>(pos - static_cast<double>(i));
    const Vec3 from = i == 0 ? Vec3{} : offsets_[i - 1];
    const Vec3 offset = e >= 1 ? Vec3{} : from + (offsets_[i] - from) * f;
    if (kind_ == Kind::Position) {
        node_->SetLocalPosition(start_ + offset);
    } else {
        node_->SetLocalRotation(start_.x + offset.x);
    }
}

}  // namespace eng
