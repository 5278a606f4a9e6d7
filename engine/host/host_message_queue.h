#pragma once
// Messages from the host to an object found by name ("SDKInterFaceTool" /
// "onCompleteCallBack"). The host posts them from any thread; the app drains
// the queue once a frame on the main thread, which hands each message to the
// delivery callback it installed (the scene layer finds the named object and
// calls its handler).
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace eng {

struct HostMessage {
    std::string object;   // name of the receiving object
    std::string method;   // handler to call on it
    std::string payload;  // text the host sent along (may be empty)
    friend bool operator==(const HostMessage&, const HostMessage&) = default;
};

class HostMessageQueue {
public:
    // Returns false when no object of that name handles the message; the
    // queue then logs it as dropped.
    using Delivery = std::function<bool(const HostMessage&)>;

    // Any thread.
    void Post(HostMessage message);
    size_t Pending() const;

    // Main thread.
    void SetDelivery(Delivery delivery) { delivery_ = std::move(delivery); }
    // Delivers, in posting order, every message posted before the call.
    // Messages posted meanwhile (also by a handler) wait for the next drain.
    // Returns how many were handed to the delivery callback.
    size_t Drain();

private:
    mutable std::mutex mutex_;
    std::deque<HostMessage> queue_;
    Delivery delivery_;
};

}  // namespace eng
