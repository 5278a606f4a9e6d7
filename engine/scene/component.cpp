/*
 * Ties timed calls, routines and the enabled flag of a component to the app's shared scheduler,
 * routine runner and lifecycle. The component remembers the ids of what it starts, so that it can
 * query or end just its own. Once its destruction has begun, new calls and routines are refused,
 * and what remains is released before it is freed.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/app/app.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/node.h"
#include "engine/time/frame_clock.h"

namespace eng {
namespace {
// Past this many remembered ids a component forgets those that are over.
constexpr size_t kPruneAt = 16;
}  // namespace

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag must be set first: Refresh compares it with the current state and runs OnEnable or
    // OnDisable before this returns.
    App::Current().scenes().lifecycle().Refresh(this);
}

bool Component::IsActiveAndEnabled() const {
    // Reads the state reached, not the flag: an enabled component on an inactive node gives false.
    return enabledState_ && !destroying_;
}

// Only forgets finished ids and cancels nothing, so the lists can grow past the threshold while
// everything in them is still pending.
void Component::PruneCalls() {
    Scheduler& s = App::Current().scheduler();
    std::erase_if(calls_, [&s](CallId id) { return !s.IsPending(id); });
    RoutineRunner& r = App::Current().routines();
    std::erase_if(routines_, [&r](RoutineId id) { return !r.IsRunning(id); });
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn) {
    if (destroying_) return;
    if (calls_.size() >= kPruneAt) PruneCalls();
    calls_.push_back(
        App::Current().scheduler().Schedule(std::move(name), SecondsToTicks(delay), 0, false, std::move(fn)));
}

void Component::InvokeRepeating(std::string name, float delay, float period, std::function<void()> fn) {
    if (destroying_) return;
    if (calls_.size() >= kPruneAt) PruneCalls();
    // A negative period becomes 0; the true passed below still marks the call as repeating.
    const int64_t periodTicks = period > 0 ? SecondsToTicks(period) : 0;
    calls_.push_back(
        App::Current().scheduler().Schedule(std::move(name), SecondsToTicks(delay), periodTicks, true, std::move(fn)));
}

void Component::CancelInvoke(std::string_view name) {
    Scheduler& s = App::Current().scheduler();
    std::erase_if(calls_, [&](CallId id) {
        // Finished ids are dropped whatever their name, so NameOf is asked only about pending
        // ones.
        if (!s.IsPending(id)) return true;
        if (s.NameOf(id) != name) return false;
        s.Cancel(id);
        return true;
    });
}

void Component::CancelInvoke() {
    Scheduler& s = App::Current().scheduler();
    for (CallId id : calls_) s.Cancel(id);
    calls_.clear();
}

bool Component::IsInvoking(std::string_view name) const {
    const Scheduler& s = App::Current().scheduler();
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](CallId id) { return s.IsPending(id) && s.NameOf(id) == name; });
}

bool Component::IsInvoking() const {
    const Scheduler& s = App::Current().scheduler();
    return std::any_of(calls_.begin(), calls_.end(), [&](CallId id) { return s.IsPending(id); });
}

RoutineId Component::StartCoroutine(Routine routine) {
    if (destroying_) return {};
    if (routines_.size() >= kPruneAt) PruneCalls();
    RoutineRunner& r = App::Current().routines();
    const RoutineId id = r.Prepare(std::move(routine));
    // Recorded before Begin, so that a stop request made while the routine begins already finds
    // it.
    if (r.IsRunning(id)) routines_.push_back(id);
    r.Begin(id);
    return id;
}

void Component::StopCoroutine(RoutineId id) {
    for (RoutineId mine : routines_) {
        // An id this component did not start is ignored. Both parts must match, so an old id with
        // a reused index stops nothing.
        if (mine.index == id.index && mine.generation == id.generation) {
            App::Current().routines().Stop(id);
            return;
        }
    }
}

void Component::StopAllCoroutines() {
    RoutineRunner& r = App::Current().routines();
    std::vector<RoutineId> ids;
    // Emptied first, so the loop walks a list of its own even if stopping a routine changes the
    // member.
    ids.swap(routines_);
    for (RoutineId id : ids) r.Stop(id);
}

// Runs after the destroy hooks and before the memory goes: method calls bound through Invoke hold
// a raw pointer to the component.
void Component::ReleaseOwned() {
    CancelInvoke();
    StopAllCoroutines();
}

}  // namespace eng
