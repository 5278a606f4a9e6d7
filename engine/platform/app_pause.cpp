/*
 * Keeps one process-wide list of pause handlers and the last reported state, and runs the handlers
 * inside the report, on the caller's thread.
 */
#include "engine/platform/app_pause.h"

#include <utility>
#include <vector>

namespace eng {
namespace {

struct Registered {
    uint32_t id;
    PauseHandler fn;
};

struct PauseState {
    std::vector<Registered> handlers;
    uint32_t nextId = 0;
    bool paused = false;
};

PauseState& State() {
    static PauseState state;
    return state;
}

}  // namespace

uint32_t AddPauseHandler(PauseHandler handler) {
    PauseState& s = State();
    s.handlers.push_back({++s.nextId, std::move(handler)});
    return s.nextId;
}

void RemovePauseHandler(uint32_t id) {
    std::erase_if(State().handlers, [id](const Registered& r) { return r.id == id; });
}

void ReportApplicationPause(bool paused) {
    PauseState& s = State();
    if (s.paused == paused) return;
    // Stored before the handlers run, so ApplicationPaused() inside one gives the new state, and a
    // nested report of the same state returns above.
    s.paused = paused;
    // A copy: handlers may add or remove handlers while we walk.
    const std::vector<Registered> handlers = s.handlers;
    for (const Registered& r : handlers) {
        if (r.fn) r.fn(paused);
    }
}

bool ApplicationPaused() {
    return State().paused;
}

}  // namespace eng
