/*
 * Carries out the calls made on tween handles. Each call looks its core up again through the
 * manager by slot and generation, and does nothing if none is found, so a chain of setters can run
 * on an inert handle. Setters that change timing or ease have the manager reschedule the next
 * event. The sequence calls convert seconds to ticks and move child cores out of the manager into
 * the sequence.
 */
#include "engine/tween/tween.h"

#include "engine/base/log.h"
#include "engine/time/frame_clock.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_manager.h"

namespace eng {

template <class Self>
TweenCore* TweenOptions<Self>::Core() const {
    return manager_ ? manager_->Resolve(slot_, generation_) : nullptr;
}

template <class Self>
Self& TweenOptions<Self>::SetEase(Ease ease, float overshoot) {
    if (TweenCore* c = Core()) {
        c->ease = ease;
        c->overshoot = overshoot;
        manager_->Reschedule(slot_, generation_);  // a sequence's ease moves its callbacks
    }
    return self();
}

template <class Self>
Self& TweenOptions<Self>::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Core()) {
        // Every negative count becomes -1 and 0 becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
        manager_->Reschedule(slot_, generation_);
    }
    return self();
}

template <class Self>
Self& TweenOptions<Self>::SetDelay(float seconds) {
    if (TweenCore* c = Core()) {
        c->delay = SecondsToTicks(seconds);
        manager_->Reschedule(slot_, generation_);
    }
    return self();
}

template <class Self>
Self& TweenOptions<Self>::SetTarget(const Object* target) {
    if (TweenCore* c = Core()) c->target = Handle<Object>(target);
    return self();
}

template <class Self>
Self& TweenOptions<Self>::SetId(std::string id) {
    if (TweenCore* c = Core()) c->id = std::move(id);
    return self();
}

template <class Self>
Self& TweenOptions<Self>::OnComplete(std::function<void()> fn) {
    if (TweenCore* c = Core()) c->onComplete = std::move(fn);
    return self();
}

template <class Self>
Self& TweenOptions<Self>::OnKill(std::function<void()> fn) {
    if (TweenCore* c = Core()) c->onKill = std::move(fn);
    return self();
}

template <class Self>
void TweenOptions<Self>::Kill(bool complete) {
    if (TweenCore* c = Core()) manager_->Kill(c, complete);
}

// Finding a core is not enough: one that is already Done or Killed counts as inactive.
template <class Self>
bool TweenOptions<Self>::IsActive() const {
    const TweenCore* c = Core();
    return c && c->state == TweenCore::State::Live;
}

template <class Self>
float TweenOptions<Self>::Duration() const {
    const TweenCore* c = Core();
    return c ? static_cast<float>(TicksToSeconds(c->duration)) : 0.0f;
}

// The template bodies live in this file, so other files can link only against the types
// instantiated here. A new handle type needs its own line.
template class TweenOptions<Tween>;
template class TweenOptions<Sequence>;

// The cast is unchecked and relies on a Sequence handle being made only for a slot that holds a
// SequenceCore. Handles convert from Sequence to Tween, not back.
SequenceCore* Sequence::Seq() const {
    return static_cast<SequenceCore*>(Core());
}

namespace {
// Ownership passes to the caller. A null result is fine, since SequenceCore::Place ignores it.
std::unique_ptr<TweenCore> TakeChild(TweenManager* m, uint32_t slot, uint32_t gen) {
    return m ? m->TakeForNesting(slot, gen) : nullptr;
}
}  // namespace

Sequence& Sequence::Append(Tween t) {
    // The child is taken only once the sequence is found, so an inert sequence leaves it with the
    // manager.
    if (SequenceCore* s = Seq()) s->Append(TakeChild(manager_, t.slot_, t.generation_));
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    if (SequenceCore* s = Seq()) s->Join(TakeChild(manager_, t.slot_, t.generation_));
    return *this;
}

Sequence& Sequence::Insert(float at, Tween t) {
    if (SequenceCore* s = Seq()) s->Insert(SecondsToTicks(at), TakeChild(manager_, t.slot_, t.generation_));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* s = Seq()) s->AppendInterval(SecondsToTicks(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (SequenceCore* s = Seq()) s->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (SequenceCore* s = Seq()) s->InsertCallback(SecondsToTicks(at), std::move(fn));
    return *this;
}

}  // namespace eng
