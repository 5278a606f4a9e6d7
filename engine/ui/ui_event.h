#pragma once
// A multicast event: a list of listeners called in the order they were added.
//
//   button->onClick.AddListener([this] { OnPlayClick(); }, this);   // skipped once `this` is destroyed
//   ListenerId id = button->onClick.AddListener(GuideBuyTip);
//   button->onClick.RemoveListener(id);
//
// Invoking is safe against anything a listener does: a listener may remove
// itself or others (removed ones are not called any more, even later in the
// same invocation), add listeners (they are called from the next invocation
// on), destroy the widget, or invoke the event again.
//
// Listeners with an owner are skipped (and dropped) once the owner is freed,
// so a screen that forgets to remove its listener is never called after its
// death.
//
// Copies: `Instantiate` copies a widget's bound listeners only (those added
// with AddBoundListener: a target object and a call on it) and re-points
// their targets at the copies (RemapReferences). Plain listeners capture
// pointers the copy cannot know about, so they stay with the original.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/clone.h"
#include "engine/scene/object.h"

namespace eng {

using ListenerId = uint32_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using BoundCall = std::function<void(Object* target, Args...)>;

    Event() = default;
    Event(const Event& other) {
        for (const auto& e : other.entries_) {
            if (e->removed || !e->bound) continue;
            auto copy = std::make_shared<Entry>(*e);
            copy->id = ++nextId_;
            entries_.push_back(std::move(copy));
        }
    }
    Event& operator=(const Event&) = delete;

    ListenerId AddListener(Listener fn, const Object* owner = nullptr) {
        if (!fn) return 0;
        auto e = std::make_shared<Entry>();
        e->fn = std::move(fn);
        if (owner) e->owner = Handle<Object>(owner);
        return Push(std::move(e));
    }
    // A listener that calls `call(target, args...)`; copied by Instantiate.
    ListenerId AddBoundListener(Object* target, BoundCall call) {
        if (!target || !call) return 0;
        auto e = std::make_shared<Entry>();
        e->owner = Handle<Object>(target);
        e->bound = std::move(call);
        return Push(std::move(e));
    }
    void RemoveListener(ListenerId id) {
        for (auto& e : entries_) {
            if (e->id == id) e->removed = true;
        }
        Prune();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    // Live listeners (not removed, owner alive).
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& e : entries_) n += e->Live() ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        Prune();
        // The snapshot keeps every entry alive even if the event itself goes away.
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& e : snapshot) {
            if (!e->Live()) continue;
            if (e->bound) {
                BoundCall call = e->bound;
                call(e->owner.Get(), args...);
            } else {
                Listener fn = e->fn;
                fn(args...);
            }
        }
    }

    // Points bound listeners whose target was copied at the copy.
    void Remap(const CloneMap& map) {
        for (auto& e : entries_) {
            if (e->bound) e->owner = map.Map(e->owner);
        }
    }

private:
    struct Entry {
        ListenerId id = 0;
        Listener fn;
        BoundCall bound;
        Handle<Object> owner;
        bool removed = false;
        bool Live() const { return !removed && (!owner.WasSet() || owner.Get() != nullptr); }
    };

    ListenerId Push(std::shared_ptr<Entry> e) {
        Prune();
        e->id = ++nextId_;
        if (e->id == 0) e->id = ++nextId_;
        entries_.push_back(std::move(e));
        return entries_.back()->id;
    }
    void Prune() {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->Live(); });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId nextId_ = 0;
};

}  // namespace eng
