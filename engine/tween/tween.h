#pragma once
// Handles to running tweens. A handle is a small value: copy it freely; it
// goes inert (setters do nothing, IsActive() is false) once its tween has
// ended or been killed. Make tweens through `eng::Tweens` (tweens.h).
//
// Settings are meant to be chained right after creation:
//   Tweens::MoveLocal(node, {0, 80, 0}, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f)
//       .OnComplete([h = Handle<Node>(node)] { ... });
// A tween starts counting at creation (delay included) and reads its start
// values when it starts, not when it is built.
//
// Kill():            ends the tween where it is; no callback runs.
// Kill(true):        jumps to the end, runs OnComplete once (if it had not
//                    run yet), then OnKill.
// OnKill runs after OnComplete when a tween ends by itself, and on Kill(true);
// never on a plain Kill, KillAll(false) or the death of the target.
// The target (set by the node tweens, or by SetTarget) links the tween's life
// to an object: when the object is destroyed the tween dies silently.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"

namespace eng {

class TweenManager;
class Object;

template <class Self>
class TweenOptions {
public:
    Self& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    // `loops` -1 plays without end. Yoyo plays every other loop backwards.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetDelay(float seconds);
    Self& SetTarget(const Object* target);
    Self& SetId(std::string id);
    Self& OnComplete(std::function<void()> fn);
    Self& OnKill(std::function<void()> fn);

    void Kill(bool complete = false);
    bool IsActive() const;
    // One loop, in seconds.
    float Duration() const;

protected:
    TweenOptions() = default;
    TweenOptions(TweenManager* m, uint32_t slot, uint32_t generation)
        : manager_(m), slot_(slot), generation_(generation) {}
    TweenCore* Core() const;
    Self& self() { return static_cast<Self&>(*this); }

    TweenManager* manager_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;

    template <class>
    friend class TweenOptions;
    friend class TweenManager;
    friend class Tweens;
};

class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;

private:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenManager* m, uint32_t slot, uint32_t generation) : TweenOptions(m, slot, generation) {}
};

// Tweens and callbacks on one timeline. Times are seconds from the
// sequence's start. Children are moved into the sequence (their handles go
// inert) and must not have started. A sequence's own ease is linear unless set.
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;

    Sequence& Append(Tween t);                // at the end
    Sequence& Join(Tween t);                  // with the last one placed
    Sequence& Insert(float at, Tween t);      // at a time (the end grows if needed)
    Sequence& AppendInterval(float seconds);  // the end moves on
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    operator Tween() const { return Tween(manager_, slot_, generation_); }  // NOLINT: a sequence is a tween

private:
    friend class TweenManager;
    friend class Tweens;
    Sequence(TweenManager* m, uint32_t slot, uint32_t generation) : TweenOptions(m, slot, generation) {}
    class SequenceCore* Seq() const;
};

}  // namespace eng
