#pragma once
// Named delayed and repeating calls. Components reach this through
// `Component::Invoke`, `InvokeRepeating` and `CancelInvoke`; the scheduler
// itself knows nothing of owners (the owner keeps the ids of its calls and
// cancels them when it is destroyed).
//
// A repeating call falls due at start + delay + k * period (exact ticks) and
// catches up: when one frame spans several periods it fires once for each,
// in order. A period of 0 or less fires once per frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/timeline.h"

namespace eng {

struct CallId {
    uint32_t index = 0;
    uint32_t generation = 0;
};

class Scheduler final : public TimelineClient {
public:
    explicit Scheduler(Timeline& timeline);

    // Due at Base() + delay; `period` > 0 makes it repeat, 0 fires once,
    // negative repeats every frame.
    CallId Schedule(std::string name, int64_t delayTicks, int64_t periodTicks, bool repeating,
                    std::function<void()> fn);
    void Cancel(CallId id);
    bool IsPending(CallId id) const;
    // The call's name, or an empty view when it is no longer pending.
    std::string_view NameOf(CallId id) const;

    size_t PendingOneShots() const { return oneShots_; }
    size_t PendingRepeating() const { return repeating_; }
    void CancelAll();

    void OnDue(uint32_t index, uint32_t stamp, int64_t due) override;
    bool IsCurrent(uint32_t index, uint32_t stamp) const override;

private:
    struct Slot {
        std::string name;
        std::function<void()> fn;
        int64_t period = 0;
        uint64_t seq = 0;
        uint32_t generation = 1;
        bool live = false;
        bool repeating = false;
    };
    const Slot* Find(CallId id) const;
    void Free(uint32_t index);

    Timeline& timeline_;
    std::vector<Slot> slots_{Slot{}};  // slot 0 stays unused: CallId{} is "no call"
    std::vector<uint32_t> free_;
    size_t oneShots_ = 0;
    size_t repeating_ = 0;
    uint32_t firing_ = 0;  // the repeating call running now (its entry is off the queue)
};

}  // namespace eng
