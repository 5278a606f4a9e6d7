/*
 * Ties coroutines to the app's routine runner. Each wait passes its handle and slot to the runner.
 * An awaited child borrows its parent's slot, and SetLeaf records which handle of the chain is now
 * innermost, on the way down and again on the way back.
 */
#include "engine/time/routine.h"

#include <exception>
#include <string>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/time/frame_clock.h"
#include "engine/time/routine_runner.h"

namespace eng {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        // Leaves the source empty, so the coroutine frame is destroyed only once.
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to sort it by type. It goes no further than the log, so a waiting parent
        // continues as if the child had finished.
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        LogError("routine ended by an unknown exception");
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(CoHandle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        App::Current().routines().SetLeaf(p.slot, p.continuation);
        return p.continuation;
    }
    // Without a parent, control returns to whoever resumed the routine.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(CoHandle parent) noexcept {
    RoutineRunner& runner = App::Current().routines();
    // A routine that stopped itself ends here: the child never starts.
    if (runner.StopRequested(parent.promise().slot)) return std::noop_coroutine();
    promise_type& c = child.promise();
    c.slot = parent.promise().slot;
    c.continuation = parent;
    runner.SetLeaf(c.slot, child);
    return child;
}

void NextFrame::await_suspend(Routine::CoHandle h) const {
    App::Current().routines().WaitNextFrame(h.promise().slot, h);
}

void EndOfFrame::await_suspend(Routine::CoHandle h) const {
    App::Current().routines().WaitEndOfFrame(h.promise().slot, h);
}

void Seconds::await_suspend(Routine::CoHandle h) const {
    App::Current().routines().WaitTicks(h.promise().slot, h, SecondsToTicks(seconds));
}

void Until::await_suspend(Routine::CoHandle h) {
    // Shares WaitCondition with While; only the last argument differs.
    App::Current().routines().WaitCondition(h.promise().slot, h, std::move(pred), true);
}

void While::await_suspend(Routine::CoHandle h) {
    App::Current().routines().WaitCondition(h.promise().slot, h, std::move(pred), false);
}

}  // namespace eng
