/*
 * Turns each static call into a core object, gives it a duration in ticks and hands it to the
 * current app's TweenManager, which returns the handle. Node calls go through ForNode, which turns
 * away a null node before Add is reached. Sequences go to the manager directly, as no duration is
 * given for them. Kills and queries are forwarded as they are. Start values are not read here; the
 * tween captures them when it starts.
 */
#include "engine/tween/tweens.h"

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_manager.h"

namespace eng {
namespace {
using Property = NodePropertyTween::Property;
// Looked up on each call, so a tween lands in whichever app is current at that moment.
TweenManager& Manager() {
    return App::Current().tweens();
}
}  // namespace

Tween Tweens::Add(std::unique_ptr<TweenCore> core, float duration) {
    // Has to be set before the next line, which gives the core away.
    core->duration = SecondsToTicks(duration);
    return Manager().Add(std::move(core));
}

Tween Tweens::ForNode(Node* node, std::unique_ptr<TweenCore> core, float duration) {
    // The callers pass a null core along with a null node, so this check must come before Add,
    // which writes to the core.
    if (!node) {
        LogError("tween: a tween on a null node is ignored");
        return {};
    }
    return Add(std::move(core), duration);
}

Tween Tweens::NodeTween(Node* node, NodePropertyTween::Property property, Vec3 value, bool relative, float duration) {
    // No core is built around a null node, but ForNode is still called so that the error is logged
    // in one place.
    return ForNode(node, node ? std::make_unique<NodePropertyTween>(node, property, value, relative) : nullptr,
                   duration);
}

Tween Tweens::MoveLocal(Node* node, Vec3 to, float duration) {
    return NodeTween(node, Property::LocalPosition, to, false, duration);
}

Tween Tweens::MoveLocalX(Node* node, float x, float duration) {
    // The value sits in the component of its own axis. The zeros are placeholders and not targets,
    // since LocalX limits the tween to x.
    return NodeTween(node, Property::LocalX, Vec3(x, 0, 0), false, duration);
}

Tween Tweens::MoveLocalY(Node* node, float y, float duration) {
    return NodeTween(node, Property::LocalY, Vec3(0, y, 0), false, duration);
}

Tween Tweens::MoveLocalBy(Node* node, Vec3 delta, float duration) {
    // With relative true the vector is a delta: from y 40, a delta of -80 ends at -40.
    return NodeTween(node, Property::LocalPosition, delta, true, duration);
}

Tween Tweens::MoveAnchored(Node* node, Vec2 to, float duration) {
    return NodeTween(node, Property::AnchoredPosition, Vec3(to), false, duration);
}

Tween Tweens::MoveAnchoredX(Node* node, float x, float duration) {
    return NodeTween(node, Property::AnchoredX, Vec3(x, 0, 0), false, duration);
}

Tween Tweens::MoveAnchoredY(Node* node, float y, float duration) {
    return NodeTween(node, Property::AnchoredY, Vec3(0, y, 0), false, duration);
}

Tween Tweens::MoveAnchoredBy(Node* node, Vec2 delta, float duration) {
    return NodeTween(node, Property::AnchoredPosition, Vec3(delta), true, duration);
}

Tween Tweens::MoveWorld(Node* node, Vec3 to, float duration) {
    return NodeTween(node, Property::WorldPosition, to, false, duration);
}

Tween Tweens::MoveWorldBy(Node* node, Vec3 delta, float duration) {
    return NodeTween(node, Property::WorldPosition, delta, true, duration);
}

Tween Tweens::ScaleTo(Node* node, Vec3 to, float duration) {
    return NodeTween(node, Property::Scale, to, false, duration);
}

Tween Tweens::ScaleTo(Node* node, float uniform, float duration) {
    return NodeTween(node, Property::Scale, Vec3(uniform, uniform, uniform), false, duration);
}

Tween Tweens::ScaleX(Node* node, float x, float duration) {
    return NodeTween(node, Property::ScaleX, Vec3(x, 0, 0), false, duration);
}

Tween Tweens::ScaleY(Node* node, float y, float duration) {
    return NodeTween(node, Property::ScaleY, Vec3(0, y, 0), false, duration);
}

Tween Tweens::RotateTo(Node* node, float degrees, float duration) {
    // The angle travels in the x component, although the turn is about z.
    return NodeTween(node, Property::Rotation, Vec3(degrees, 0, 0), false, duration);
}

Tween Tweens::RotateBy(Node* node, float degrees, float duration) {
    // Angles are not wrapped, so from 350 a delta of 20 ends at 410 and not at 30.
    return NodeTween(node, Property::Rotation, Vec3(degrees, 0, 0), true, duration);
}

Tween Tweens::JumpLocal(Node* node, Vec3 to, float height, int jumps, float duration) {
    // The last argument picks local (false) or world (true) coordinates and is the only difference
    // from JumpWorld.
    return ForNode(node, node ? std::make_unique<JumpTween>(node, to, height, jumps, false) : nullptr, duration);
}

Tween Tweens::JumpWorld(Node* node, Vec3 to, float height, int jumps, float duration) {
    return ForNode(node, node ? std::make_unique<JumpTween>(node, to, height, jumps, true) : nullptr, duration);
}

Tween Tweens::PathLocal(Node* node, BezierPath path, float duration, PathOptions options) {
    // The path arrives by value and is moved into the core, so its contents need no second copy.
    return ForNode(node, node ? std::make_unique<PathTween>(node, std::move(path), options, false) : nullptr, duration);
}

Tween Tweens::PathWorld(Node* node, BezierPath path, float duration, PathOptions options) {
    return ForNode(node, node ? std::make_unique<PathTween>(node, std::move(path), options, true) : nullptr, duration);
}

// The duration is not a constructor argument of the core; it goes to ForNode. It stands next to
// strength and both are floats, so swapping them would still compile.
Tween Tweens::ShakePosition(Node* node, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ForNode(
        node,
        node ? std::make_unique<ShakeTween>(node, ShakeTween::Kind::Position, strength, vibrato, randomness, fadeOut)
             : nullptr,
        duration);
}

Tween Tweens::ShakeRotation(Node* node, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ForNode(
        node,
        node ? std::make_unique<ShakeTween>(node, ShakeTween::Kind::Rotation, strength, vibrato, randomness, fadeOut)
             : nullptr,
        duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> fn) {
    // A plain core with no target: the delay is its duration and fn is its completion callback. A
    // kill without complete before that point drops fn, while a kill with complete runs it early.
    auto core = std::make_unique<TweenCore>();
    core->ease = Ease::Linear;
    core->onComplete = std::move(fn);
    return Add(std::move(core), delay);
}

Sequence Tweens::NewSequence() {
    // The general handle is rebuilt as a Sequence with the same slot and generation, so both refer
    // to one core.
    Tween t = Manager().Add(std::make_unique<SequenceCore>());
    return Sequence(t.manager_, t.slot_, t.generation_);
}

// With complete false the values stay where they are; with true each match jumps to its end. A
// match that is inside its own callback does so only after that callback returns.
int Tweens::Kill(const Object* target, bool complete) {
    return Manager().KillTarget(target, complete);
}
int Tweens::KillById(std::string_view id, bool complete) {
    return Manager().KillId(id, complete);
}
int Tweens::KillAll(bool complete) {
    return Manager().KillAll(complete);
}
bool Tweens::IsTweening(const Object* target) {
    return Manager().IsTweening(target);
}
// A sequence counts once: tweens nested in it have left the manager's slots.
size_t Tweens::LiveCount() {
    return Manager().LiveCount();
}

}  // namespace eng
