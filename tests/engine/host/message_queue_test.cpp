/*
 * Tests the queue that carries host messages from any thread to the thread that drains it. Post
 * only stores a message; Drain hands the stored ones to the delivery callback in its own thread,
 * in order, and returns how many it handed over. Messages posted during a drain are kept for the
 * next one, and messages without a taker are logged and dropped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "engine/host/host_message_queue.h"

namespace {

// The payload is "sender:n", such as "2:17", so a test can tell both who sent a message and where
// it belongs in that sender's order.
eng::HostMessage Numbered(int sender, int n) {
    return {"SDKInterFaceTool", "onCompleteCallBack", std::to_string(sender) + ":" + std::to_string(n)};
}

TEST(HostMessageQueue, MessagesFromAnotherThreadWaitForTheDrainAndKeepTheirOrder) {
    eng::HostMessageQueue queue;
    std::vector<std::string> received;
    const std::thread::id mainThread = std::this_thread::get_id();
    queue.SetDelivery([&](const eng::HostMessage& m) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        received.push_back(m.payload);
        return true;
    });

    std::thread java([&] {
        for (int n = 0; n < 500; ++n) queue.Post(Numbered(1, n));
    });
    // Joining first means all 500 posts are done, so an empty list shows that Post itself delivers
    // nothing.
    java.join();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(queue.Pending(), 500u);

    EXPECT_EQ(queue.Drain(), 500u);
    ASSERT_EQ(received.size(), 500u);
    for (int n = 0; n < 500; ++n) EXPECT_EQ(received[size_t(n)], "1:" + std::to_string(n));
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(HostMessageQueue, PostingWhileTheMainThreadDrainsLosesNothing) {
    eng::HostMessageQueue queue;
    std::vector<eng::HostMessage> received;
    queue.SetDelivery([&](const eng::HostMessage& m) {
        received.push_back(m);
        return true;
    });
    constexpr int kSenders = 3, kEach = 2000;
    std::atomic<int> finished{0};
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        // The sender number is captured by value because the loop variable changes and ends while
        // the threads still run.
        senders.emplace_back([&, s] {
            for (int n = 0; n < kEach; ++n) queue.Post(Numbered(s, n));
            ++finished;
        });
    }
    // The finished count must be read before Pending. Once all senders are done nothing more can
    // arrive, so an empty queue is final; the other way round, a post between the two reads could
    // be left behind.
    while (finished < kSenders || queue.Pending() > 0) {
        queue.Drain();  // one "frame"
    }
    for (std::thread& t : senders) t.join();

    ASSERT_EQ(received.size(), size_t(kSenders * kEach));
    // Order is promised per sender only, so each has its own counter and the senders may
    // interleave freely.
    std::vector<int> next(kSenders, 0);
    for (const eng::HostMessage& m : received) {
        // stoi stops at the colon, so "2:17" gives 2.
        const int sender = std::stoi(m.payload);
        EXPECT_EQ(m.payload, std::to_string(sender) + ":" + std::to_string(next[size_t(sender)]++));
    }
}

TEST(HostMessageQueue, HandlersPostingMessagesWaitForTheNextDrain) {
    eng::HostMessageQueue queue;
    std::vector<std::string> received;
    queue.SetDelivery([&](const eng::HostMessage& m) {
        received.push_back(m.method);
        if (m.method == "first") queue.Post({"X", "posted by a handler", ""});
        return true;
    });
    queue.Post({"X", "first", ""});
    queue.Post({"X", "second", ""});
    // Two and not three: the message posted by the handler isn't part of this drain.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(received, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(received.back(), "posted by a handler");
}

TEST(HostMessageQueue, MessagesNobodyTakesAreLoggedAndDropped) {
    eng::HostMessageQueue queue;
    eng::LogCapture log;
    queue.Post({"Share", "ShareCallback", "ok"});
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_TRUE(log.Contains("host message Share.ShareCallback dropped: nothing receives host messages"));

    // The scene layer answers false when no live object has that name.
    queue.SetDelivery([](const eng::HostMessage& m) { return m.object == "SDKInterFaceTool"; });
    queue.Post({"Share", "ShareCallback", "ok"});
    queue.Post({"SDKInterFaceTool", "onCloseCallBack", ""});
    // The refused message counts too, since the result is the number handed to the callback. The
    // one drained earlier without a callback is gone, or this would be 3.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(log.Count("dropped"), 2u);
    EXPECT_TRUE(log.Contains("Share.ShareCallback dropped: no receiver"));
    EXPECT_EQ(queue.Pending(), 0u);
}

}  // namespace
