#pragma once
// Making and killing tweens (on the current app).
//
//   Tweens::ScaleTo(bg, 1.1f, 0.2f);
//   Tweens::NewSequence()
//       .Append(Tweens::MoveLocalBy(piece, {0, -80, 0}, 0.1f))
//       .AppendCallback([] { ... })
//       .SetTarget(piece);                     // the sequence dies with the piece
//
// Node tweens target their node: they die silently when it is destroyed, keep
// running while it is inactive, and `Kill(node)` finds them. Two tweens on one
// property both write each frame; the later-created writes last.
//
// Values of other objects (an image's colour, a group's alpha, a fill amount,
// a scroll position) go through `To` with a getter and a setter; give the
// tween the owning object with SetTarget so it dies with it:
//   Tween Fade(Image* img, float alpha, float d) {
//       return Tweens::To<float>([img] { return img->Alpha(); },
//                                [img](float a) { img->SetAlpha(a); }, alpha, d).SetTarget(img);
//   }
// Units: a node's local units (canvas units for UI nodes), world units for
// the World variants (one world unit is 100 canvas units).
#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/vec.h"
#include "engine/tween/bezier.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_kinds.h"

namespace eng {

class Node;
class Object;
class TweenManager;

class Tweens {
public:
    // Moves. `By` variants are relative: the delta is added to the value the
    // node has when the tween starts (so relative moves in a sequence chain).
    static Tween MoveLocal(Node* node, Vec3 to, float duration);
    static Tween MoveLocalX(Node* node, float x, float duration);
    static Tween MoveLocalY(Node* node, float y, float duration);
    static Tween MoveLocalBy(Node* node, Vec3 delta, float duration);
    static Tween MoveAnchored(Node* node, Vec2 to, float duration);
    static Tween MoveAnchoredX(Node* node, float x, float duration);
    static Tween MoveAnchoredY(Node* node, float y, float duration);
    static Tween MoveAnchoredBy(Node* node, Vec2 delta, float duration);
    static Tween MoveWorld(Node* node, Vec3 to, float duration);
    static Tween MoveWorldBy(Node* node, Vec3 delta, float duration);

    // Jumps: `height` above the straight line (negative: below), `jumps` arcs.
    static Tween JumpLocal(Node* node, Vec3 to, float height, int jumps, float duration);
    static Tween JumpWorld(Node* node, Vec3 to, float height, int jumps, float duration);

    // Cubic Bezier paths from the node's position at the start, constant speed.
    static Tween PathLocal(Node* node, BezierPath path, float duration, PathOptions options = {});
    static Tween PathWorld(Node* node, BezierPath path, float duration, PathOptions options = {});

    static Tween ScaleTo(Node* node, Vec3 to, float duration);
    static Tween ScaleTo(Node* node, float uniform, float duration);  // (s, s, s)
    static Tween ScaleX(Node* node, float x, float duration);
    static Tween ScaleY(Node* node, float y, float duration);

    // Rotation about z in degrees, never wrapped (0 -> 720 turns twice).
    static Tween RotateTo(Node* node, float degrees, float duration);
    static Tween RotateBy(Node* node, float degrees, float duration);

    // Shakes about the start value and back to it: `vibrato` shakes a second,
    // `strength` the largest offset (units or degrees), `randomness` degrees of
    // spread, fading out when asked. Linear unless an ease is set.
    static Tween ShakePosition(Node* node, float duration, float strength, int vibrato = 10, float randomness = 90,
                               bool fadeOut = true);
    static Tween ShakeRotation(Node* node, float duration, float strength, int vibrato = 10, float randomness = 90,
                               bool fadeOut = true);

    // Any value of float, Vec2, Vec3 or Color through a getter and a setter.
    template <class V>
    static Tween To(std::function<V()> getter, std::function<void(V)> setter, V to, float duration) {
        auto core = std::make_unique<ValueTween<V>>(std::move(getter), std::move(setter), to);
        return Add(std::move(core), duration);
    }

    // A callback after `delay` seconds, as a tween (give it a target to tie it to an object).
    static Tween DelayedCall(float delay, std::function<void()> fn);
    static Sequence NewSequence();

    // Kill every tween whose target (or a child's target) is `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static size_t LiveCount();

private:
    static Tween Add(std::unique_ptr<TweenCore> core, float duration);
    static Tween ForNode(Node* node, std::unique_ptr<TweenCore> core, float duration);
    static Tween NodeTween(Node* node, NodePropertyTween::Property property, Vec3 value, bool relative, float duration);
};

}  // namespace eng
