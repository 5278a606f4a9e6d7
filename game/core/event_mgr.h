#pragma once
// The event bus: screens tell each other that something happened without holding
// references to one another. Each tag keeps its listeners in the order they were added;
// TriggerEvent calls them at once, on the caller's thread, with one untyped payload.
#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/core/event_type.h"

// One listener: a callable plus the identity it is removed by. Two handlers are equal
// when they name the same target object and the same method (or the same free function).
class EventHandler {
public:
    template <class T>
    EventHandler(T* target, void (T::*method)(const std::any&))
        : target_(target),
          methodType_(typeid(method)),
          call_([target, method](const std::any& info) { (target->*method)(info); }) {
        StoreMethod(method);
    }
    template <class T>
    EventHandler(const T* target, void (T::*method)(const std::any&) const)
        : target_(target),
          methodType_(typeid(method)),
          call_([target, method](const std::any& info) { (target->*method)(info); }) {
        StoreMethod(method);
    }
    explicit EventHandler(void (*function)(const std::any&))
        : target_(nullptr), methodType_(typeid(function)), call_(function) {
        StoreMethod(function);
    }

    void operator()(const std::any& info) const { call_(info); }
    bool operator==(const EventHandler& other) const {
        return target_ == other.target_ && methodType_ == other.methodType_ && methodBytes_ == other.methodBytes_;
    }

private:
    template <class M>
    void StoreMethod(M method) {
        static_assert(sizeof(M) <= sizeof(methodBytes_), "method pointer too large");
        std::memcpy(methodBytes_.data(), &method, sizeof(M));
    }

    const void* target_;
    std::type_index methodType_;
    std::array<unsigned char, 2 * sizeof(void*)> methodBytes_{};
    std::function<void(const std::any&)> call_;
};

class EventMgr {
public:
    // The one bus of the process, made on first use.
    static EventMgr& Instance();

    EventMgr() = default;
    EventMgr(const EventMgr&) = delete;
    EventMgr& operator=(const EventMgr&) = delete;

    // Appends `fun` to the tag's list; the same handler added twice runs twice.
    void AddEventListener(EventType tag, EventHandler fun);
    // Removes the last occurrence of a handler equal to `fun`; nothing when there is none.
    void RemoveEventListener(EventType tag, const EventHandler& fun);
    // Calls the tag's listeners in the order they were added, each with `info`.
    // Listeners added while it runs wait for the next raise; listeners removed while it
    // runs (their owner gone, for instance) are not called any more. An exception from
    // a listener stops the dispatch and reaches the caller.
    void TriggerEvent(EventType tag, const std::any& info = {});
    // Forgets every listener of every tag.
    void Clear();

    // Number of listeners the tag holds now (0 for a tag that never had one).
    size_t ListenerCount(EventType tag) const;

private:
    struct Listener {
        EventHandler handler;
        bool removed = false;
    };
    // A tag whose last listener was removed keeps its (empty) entry.
    std::map<EventType, std::vector<std::shared_ptr<Listener>>> eventDic;
};
