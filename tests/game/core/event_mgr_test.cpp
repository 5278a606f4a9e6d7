/*
 * Exercises an event bus that calls the handlers of a tag in the order they were added. Each test
 * makes its own EventMgr and a Calls vector, into which Listener objects write their names, so the
 * order and number of calls can be compared as one list. A Listener can also run an action in the
 * middle of a call, which is how handlers are removed, added, cleared, destroyed or made to throw
 * during a dispatch. Handlers point at their targets, so a target has to be taken off the bus
 * before it dies, as Owner does.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/event_mgr.h"

namespace {

using Calls = std::vector<std::string>;

// A listener that records its calls and may act while it is being called.
class Listener {
public:
    // The log is held by reference: several listeners can share it, and it must outlive them.
    Listener(std::string name, Calls& calls) : name_(std::move(name)), calls_(calls) {}

    void On(const std::any& info) {
        // Recorded before the action runs, so a listener that throws or removes itself still shows
        // up as called.
        calls_.push_back(name_);
        last = info;
        if (action) {
            action();
        }
    }
    void OnOther(const std::any&) { calls_.push_back(name_ + ".other"); }

    // Made anew on each request. Removal works with a fresh handler because handlers are compared
    // by target and method.
    EventHandler Handler() { return {this, &Listener::On}; }

    std::function<void()> action;
    std::any last;

private:
    std::string name_;
    Calls& calls_;
};

// A screen-like owner: adds its listener when made, removes it when destroyed.
class Owner {
public:
    Owner(EventMgr& bus, Calls& calls) : bus_(bus), listener_("owned", calls) {
        bus_.AddEventListener(EventType::ON_NEXT_ROOM, listener_.Handler());
    }
    // The body runs before listener_ is destroyed, so the handler is off the bus while its target
    // still exists.
    ~Owner() { bus_.RemoveEventListener(EventType::ON_NEXT_ROOM, listener_.Handler()); }

private:
    EventMgr& bus_;
    Listener listener_;
};

constexpr EventType kTag = EventType::ON_NEXT_ROOM;

TEST(EventMgr, ListenersRunInOrderAddedAndRemovalTakesThemOut) {
    EventMgr bus;
    Calls calls;
    Listener a("A", calls), b("B", calls);

    bus.TriggerEvent(kTag);  // nobody listens yet
    EXPECT_TRUE(calls.empty());

    bus.AddEventListener(kTag, a.Handler());
    bus.AddEventListener(kTag, b.Handler());
    bus.TriggerEvent(kTag, 3);
    EXPECT_EQ(calls, (Calls{"A", "B"}));
    EXPECT_EQ(std::any_cast<int>(b.last), 3);

    calls.clear();
    bus.RemoveEventListener(kTag, a.Handler());
    bus.TriggerEvent(kTag);
    EXPECT_EQ(calls, (Calls{"B"}));

    calls.clear();
    bus.RemoveEventListener(kTag, b.Handler());
    bus.TriggerEvent(kTag);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(bus.ListenerCount(kTag), 0u);

    // Other tags were never involved.
    bus.TriggerEvent(EventType::ON_GOLD_CHANGED);
    EXPECT_TRUE(calls.empty());
}

TEST(EventMgr, DuplicatesRunTwiceAndRemovalTakesTheLastOccurrence) {
    EventMgr bus;
    Calls calls;
    Listener x("X", calls), y("Y", calls);
    bus.AddEventListener(kTag, x.Handler());
    bus.AddEventListener(kTag, y.Handler());
    bus.AddEventListener(kTag, x.Handler());
    bus.TriggerEvent(kTag);
    EXPECT_EQ(calls, (Calls{"X", "Y", "X"}));

    calls.clear();
    bus.RemoveEventListener(kTag, x.Handler());  // the X after Y goes
    bus.TriggerEvent(kTag);
    // Taking the first occurrence instead would have left Y, X.
    EXPECT_EQ(calls, (Calls{"X", "Y"}));
}

TEST(EventMgr, HandlersAreEqualOnlyWithSameTargetAndMethod) {
    EventMgr bus;
    Calls calls;
    Listener a("A", calls), b("B", calls);
    bus.AddEventListener(kTag, a.Handler());
    bus.AddEventListener(kTag, {&a, &Listener::OnOther});

    bus.RemoveEventListener(kTag, b.Handler());                        // same method, other target
    bus.RemoveEventListener(EventType::ON_GOLD_CHANGED, a.Handler());  // other tag
    bus.TriggerEvent(kTag);
    // Neither removal matched a handler, so both are still in place; removing something that is
    // not there does nothing.
    EXPECT_EQ(calls, (Calls{"A", "A.other"}));

    calls.clear();
    bus.RemoveEventListener(kTag, {&a, &Listener::OnOther});  // same target, other method
    bus.TriggerEvent(kTag);
    EXPECT_EQ(calls, (Calls{"A"}));
}

TEST(EventMgr, ChangesDuringDispatchAreSafe) {
    EventMgr bus;
    Calls calls;
    Listener a("A", calls), b("B", calls), c("C", calls);

    // A removes itself: it has run once, and is gone from the next raise.
    bus.AddEventListener(kTag, a.Handler());
    bus.AddEventListener(kTag, b.Handler());
    // The list changes under the running dispatch, and B, which follows A, must not be skipped
    // because of it.
    a.action = [&] { bus.RemoveEventListener(kTag, a.Handler()); };
    bus.TriggerEvent(kTag);
    EXPECT_EQ(calls, (Calls{"A", "B"}));
    calls.clear();
    bus.TriggerEvent(kTag);
    EXPECT_EQ(calls, (Calls{"B"}));

    // B adds C: C waits for the next raise.
    calls.clear();
    b.action = [&] {
        bus.AddEventListener(kTag, c.Handler());
        // Disarms the action after one use; otherwise each later raise would add C once more, as
        // duplicates are kept.
        b.action = nullptr;
    };
    bus.TriggerEvent(kTag);
    EXPECT_EQ(calls, (Calls{"B"}));
    calls.clear();
    bus.TriggerEvent(kTag);
    EXPECT_EQ(calls, (Calls{"B", "C"}));

    // B removes C, which comes after it: C is not called any more, not even this time.
    calls.clear();
    b.action = [&] { bus.RemoveEventListener(kTag, c.Handler()); };
    bus.TriggerEvent(kTag);
    EXPECT_EQ(calls, (Calls{"B"}));
}

TEST(EventMgr, OwnerDestroyedDuringDispatchIsNotCalled) {
    EventMgr bus;
    Calls calls;
    Listener first("first", calls);
    bus.AddEventListener(kTag, first.Handler());
    // Added after first, so its turn would come when the owner is already gone.
    auto owner = std::make_unique<Owner>(bus, calls);
    first.action = [&] { owner.reset(); };  // its destructor removes its listener

    bus.TriggerEvent(kTag);  // under ASan a call into the freed owner would fail here
    EXPECT_EQ(calls, (Calls{"first"}));
    EXPECT_EQ(bus.ListenerCount(kTag), 1u);
}

TEST(EventMgr, ClearDuringDispatchStopsTheRest) {
    EventMgr bus;
    Calls calls;
    Listener a("A", calls), b("B", calls);
    bus.AddEventListener(kTag, a.Handler());
    bus.AddEventListener(kTag, b.Handler());
    // Drops the whole list, A's own handler included, while A is still being called.
    a.action = [&] { bus.Clear(); };
    bus.TriggerEvent(kTag);
    EXPECT_EQ(calls, (Calls{"A"}));
    EXPECT_EQ(bus.ListenerCount(kTag), 0u);
}

TEST(EventMgr, ThrowingListenerStopsTheOthersAndReachesTheRaiser) {
    EventMgr bus;
    Calls calls;
    Listener a("A", calls), b("B", calls);
    bus.AddEventListener(kTag, a.Handler());
    bus.AddEventListener(kTag, b.Handler());
    a.action = [] { throw std::runtime_error("boom"); };
    // The exception passes out through TriggerEvent, and B, which is next in line, is not reached.
    EXPECT_THROW(bus.TriggerEvent(kTag), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"A"}));

    calls.clear();
    a.action = nullptr;
    // The throw must not leave the bus stuck in the middle of a dispatch: the next raise reaches
    // both handlers again.
    bus.TriggerEvent(kTag);
    EXPECT_EQ(calls, (Calls{"A", "B"}));
}

TEST(EventMgr, PayloadsArriveUnchanged) {
    EventMgr bus;
    Calls calls;
    Listener reward("reward", calls);
    bus.AddEventListener(EventType::ON_GET_REWARD, reward.Handler());
    using RewardDict = std::map<int, float>;
    const RewardDict dict{{9, 15.0f}, {11, 200.0f}};
    bus.TriggerEvent(EventType::ON_GET_REWARD, dict);
    // The cast names the exact type that was sent; std::any does not convert, so another map type
    // would throw.
    EXPECT_EQ(std::any_cast<RewardDict>(reward.last), dict);

    // A raise without a payload delivers an empty std::any, which replaces the dictionary kept
    // from the raise before.
    bus.TriggerEvent(EventType::ON_GET_REWARD);
    EXPECT_FALSE(reward.last.has_value());
}

}  // namespace
