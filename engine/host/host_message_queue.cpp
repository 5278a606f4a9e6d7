/*
 * Passes host messages from posting threads to the draining thread: a mutex guards the queue,
 * while delivery runs with it released.
 */
#include "engine/host/host_message_queue.h"

#include "engine/base/log.h"

namespace eng {

void HostMessageQueue::Post(HostMessage message) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(message));
}

size_t HostMessageQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

size_t HostMessageQueue::Drain() {
    std::deque<HostMessage> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole batch and unlocking before delivery lets a handler call `Post` without
        // deadlocking on the non-recursive mutex.
        batch.swap(queue_);
    }
    const Delivery deliver = delivery_;  // a handler may install another one
    size_t delivered = 0;
    for (const HostMessage& m : batch) {
        const std::string name = "host message " + m.object + "." + m.method;
        if (!deliver) {
            LogWarning(name + " dropped: nothing receives host messages");
            continue;
        }
        // Counted before the call, so a message the callback refuses still counts.
        ++delivered;
        if (!deliver(m)) {
            LogWarning(name + " dropped: no receiver of that name");
        }
    }
    return delivered;
}

}  // namespace eng
