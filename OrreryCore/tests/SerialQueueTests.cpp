#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "OrreryCore/SerialQueue.h"

namespace OrreryCore {
namespace {

using namespace std::chrono_literals;

TEST(SerialQueue, RunsWorkInOrderAndSyncWaitsForEarlierWork) {
    SerialQueue queue("test.order");
    std::vector<int> seen;  // touched only on the queue
    for (int i = 0; i < 100; ++i) queue.async([&seen, i] { seen.push_back(i); });
    const auto count = queue.sync([&] { return seen.size(); });
    EXPECT_EQ(count, 100u);
    std::vector<int> expected(100);
    for (int i = 0; i < 100; ++i) expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(queue.sync([&] { return seen; }), expected);
}

TEST(SerialQueue, SyncRethrowsAndRefusesToWaitForItself) {
    SerialQueue queue("test.sync");
    EXPECT_THROW(queue.sync([]() -> int { throw std::runtime_error("failed"); }), std::runtime_error);
    // From its own thread, sync would wait for itself forever: it refuses instead.
    const bool refused = queue.sync([&] {
        try {
            queue.sync([] {});
            return false;
        } catch (const std::logic_error&) {
            return true;
        }
    });
    EXPECT_TRUE(refused);
    EXPECT_FALSE(queue.isCurrent());
    EXPECT_TRUE(queue.sync([&] { return queue.isCurrent(); }));
}

struct Owner {
    int firings = 0;
};

TEST(SerialQueue, RepeatingTimerFiresOnTheMovedClockWhileItsOwnerLives) {
    auto clock = std::make_shared<ManualQueueClock>();
    SerialQueue queue("test.timer", clock);
    auto owner = std::make_shared<Owner>();
    queue.scheduleRepeating<Owner>(owner, 10s, [](Owner& o) { ++o.firings; });

    clock->advance(9s);
    EXPECT_EQ(queue.sync([&] { return owner->firings; }), 0);
    clock->advance(1s);
    EXPECT_EQ(queue.sync([&] { return owner->firings; }), 1);
    clock->advance(10s);
    EXPECT_EQ(queue.sync([&] { return owner->firings; }), 2);
    // Firings missed while nothing looked collapse into one.
    clock->advance(35s);
    EXPECT_EQ(queue.sync([&] { return owner->firings; }), 3);
    clock->advance(5s);
    EXPECT_EQ(queue.sync([&] { return owner->firings; }), 4);

    // The timer holds its owner weakly: it neither keeps it alive nor runs without it.
    std::weak_ptr<Owner> weak = owner;
    owner.reset();
    EXPECT_TRUE(weak.expired());
    clock->advance(20s);
    queue.sync([] {});
}

TEST(SerialQueue, CancelledTimerNeverFiresAgain) {
    auto clock = std::make_shared<ManualQueueClock>();
    SerialQueue queue("test.cancel", clock);
    auto owner = std::make_shared<Owner>();
    const auto id = queue.scheduleRepeating<Owner>(owner, 1s, [](Owner& o) { ++o.firings; });
    clock->advance(1s);
    queue.sync([] {});
    queue.cancelTimer(id);
    clock->advance(5s);
    EXPECT_EQ(queue.sync([&] { return owner->firings; }), 1);
}

TEST(SerialQueue, OwnerDestroyedByItsOwnWorkDoesNotDeadlock) {
    // The last reference to a queue's owner can go away inside the queue's own work; the
    // queue must then let its worker finish instead of waiting for itself.
    struct Holder {
        std::unique_ptr<SerialQueue> queue = std::make_unique<SerialQueue>("test.self");
    };
    auto holder = std::make_shared<Holder>();
    std::atomic<bool> done{false};
    auto* queue = holder->queue.get();
    std::promise<void> finished;
    queue->async([holder = std::move(holder), &done, &finished]() mutable {
        holder.reset();  // destroys the queue on its own worker
        done = true;
        finished.set_value();
    });
    finished.get_future().wait();
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace OrreryCore
