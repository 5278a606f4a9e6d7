/*
 * Keeps a list of shared listener records per tag and calls them synchronously. Because a running
 * dispatch shares the records with the lists, it sees a removal made by one of its own listeners.
 */
#include "game/core/event_mgr.h"

EventMgr& EventMgr::Instance() {
    static EventMgr instance;
    return instance;
}

void EventMgr::AddEventListener(EventType tag, EventHandler fun) {
    eventDic[tag].push_back(std::make_shared<Listener>(Listener{std::move(fun)}));
}

void EventMgr::RemoveEventListener(EventType tag, const EventHandler& fun) {
    auto entry = eventDic.find(tag);
    if (entry == eventDic.end()) {
        return;
    }
    auto& listeners = entry->second;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        if ((*it)->handler == fun) {
            (*it)->removed = true;
            // A reverse iterator's base is one past its element, hence the step: for a match at
            // index 1, it.base() is index 2 and this erases index 1.
            listeners.erase(std::next(it).base());
            return;
        }
    }
}

void EventMgr::TriggerEvent(EventType tag, const std::any& info) {
    auto entry = eventDic.find(tag);
    if (entry == eventDic.end() || entry->second.empty()) {
        return;
    }
    // Walk a copy: listeners may add or remove listeners (or clear the bus) while we call them.
    const std::vector<std::shared_ptr<Listener>> snapshot = entry->second;
    for (const auto& listener : snapshot) {
        // Tested right before each call, since an earlier listener may have removed this one.
        if (!listener->removed) {
            listener->handler(info);
        }
    }
}

void EventMgr::Clear() {
    for (auto& entry : eventDic) {
        // Flagged before the map is emptied, or a dispatch in progress would still call them.
        for (auto& listener : entry.second) {
            listener->removed = true;
        }
    }
    eventDic.clear();
}

size_t EventMgr::ListenerCount(EventType tag) const {
    auto entry = eventDic.find(tag);
    return entry == eventDic.end() ? 0 : entry->second.size();
}
