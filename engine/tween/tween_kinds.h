#pragma once
// The tween kinds (internal to engine/tween; made through tweens.h).
#include <functional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/vec.h"
#include "engine/tween/bezier.h"
#include "engine/tween/tween_core.h"

namespace eng {

class Node;

// One property of a node, to an end value or by a delta.
class NodePropertyTween final : public TweenCore {
public:
    enum class Property : uint8_t {
        LocalPosition,
        LocalX,
        LocalY,
        AnchoredPosition,
        AnchoredX,
        AnchoredY,
        WorldPosition,
        Scale,
        ScaleX,
        ScaleY,
        Rotation,
    };
    NodePropertyTween(Node* node, Property property, Vec3 value, bool relative);

protected:
    void Capture() override;
    void Apply(double e) override;

private:
    Vec3 Read() const;
    Node* node_;
    Property property_;
    Vec3 value_;  // the end, or the delta when relative
    Vec3 from_, to_;
    bool relative_;
};

// An arc to an end point: `height` above the straight line (negative: below), `jumps` times.
class JumpTween final : public TweenCore {
public:
    JumpTween(Node* node, Vec3 end, float height, int jumps, bool world);

protected:
    void Capture() override;
    void Apply(double e) override;

private:
    Node* node_;
    Vec3 from_, to_;
    float height_;
    int jumps_;
    bool world_;
};

class PathTween final : public TweenCore {
public:
    PathTween(Node* node, BezierPath path, PathOptions options, bool world);

protected:
    void Capture() override;
    void Apply(double e) override;

private:
    Node* node_;
    BezierPath path_;
    PathOptions options_;
    ArcLengthPath arc_;
    bool world_;
};

// Shakes position or rotation about the start value, back to it at the end.
class ShakeTween final : public TweenCore {
public:
    enum class Kind : uint8_t { Position, Rotation };
    ShakeTween(Node* node, Kind kind, float strength, int vibrato, float randomness, bool fadeOut);

protected:
    void Capture() override;
    void Apply(double e) override;

private:
    Node* node_;
    Kind kind_;
    float strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    Vec3 start_;
    std::vector<Vec3> offsets_;  // waypoints; the last is zero
};

// Any value through a getter and a setter.
template <class V>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<V()> getter, std::function<void(V)> setter, V end)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(end) {}

protected:
    void Capture() override {
        if (getter_) from_ = getter_();
    }
    void Apply(double e) override {
        if (setter_) setter_(TweenLerp(from_, to_, e));
    }

private:
    std::function<V()> getter_;
    std::function<void(V)> setter_;
    V from_{}, to_;
};

}  // namespace eng
