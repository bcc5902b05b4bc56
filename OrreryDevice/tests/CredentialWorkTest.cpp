#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "OrreryDevice/CredentialWork.h"
#include "OrreryDevice/KeychainItem.h"
#include "OrreryCore/TestSupport/QtTasks.h"

using TaskTesting::await;

namespace {

using namespace OrreryDevice;
using namespace OrreryDeviceTests;

TEST(CredentialWork, BlocksRunOneAtATimeInOrderOnTheCredentialsThread) {
    CredentialWork& queue = CredentialWork::shared();
    std::vector<int> order;  // touched by the credentials thread only until all are done
    bool onThread = true;
    std::vector<QCoro::Task<int>> tasks;
    for (int i = 0; i < 1000; ++i) {
        tasks.push_back(queue.perform([&order, &onThread, i] {
            onThread = onThread && QThread::currentThread()->objectName() == CredentialWork::threadName;
            order.push_back(i);
            return i;
        }));
    }
    int sum = 0;
    for (auto& task : tasks) sum += await(std::move(task));
    EXPECT_EQ(sum, 999 * 1000 / 2);
    ASSERT_EQ(order.size(), 1000u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(onThread);
}

TEST(CredentialWork, AnErrorComesBackUnchangedOnTheAwaitingThread) {
    QThread* const mainThread = QThread::currentThread();
    auto failing = [&]() -> QCoro::Task<QThread*> {
        try {
            co_await CredentialWork::shared().perform([]() -> int { throw KeychainFailure(-25308); });
        } catch (const KeychainFailure& failure) {
            EXPECT_EQ(failure.status, -25308);
        }
        co_return QThread::currentThread();
    };
    EXPECT_EQ(await(failing()), mainThread);
    EXPECT_NO_THROW(await(CredentialWork::shared().perform([] {})));
}

TEST(CredentialWork, TheMainThreadKeepsTurningWhileWorkRuns) {
    // The block waits until the main thread's timer has fired three times: a blocked main
    // thread would leave it waiting, and the block then gives up after five seconds.
    std::promise<void> ticked;
    auto released = ticked.get_future();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 3) ticked.set_value();
    });
    timer.start(5);
    const bool sawTicks = await(CredentialWork::shared().perform(
        [&released] { return released.wait_for(std::chrono::seconds(5)) == std::future_status::ready; }));
    EXPECT_TRUE(sawTicks);
    EXPECT_GE(ticks, 3);
}

TEST(CredentialWork, IsBusyFromHandingOverUntilTheLastBlockHasRun) {
    CredentialWork& queue = CredentialWork::shared();
    // The queue is shared: an earlier test's last block may still be counting itself as run.
    for (int i = 0; i < 1000 && queue.busy(); ++i) QThread::msleep(1);
    EXPECT_FALSE(queue.busy());
    std::promise<void> answered;
    auto first = queue.perform([question = answered.get_future().share()] { question.wait(); });
    auto second = queue.perform([] { return 2; });
    EXPECT_TRUE(queue.busy());
    answered.set_value();
    await(std::move(first));
    EXPECT_EQ(await(std::move(second)), 2);
    // The awaiting side may resume just before the queue counts its block as run.
    for (int i = 0; i < 1000 && queue.busy(); ++i) QThread::msleep(1);
    EXPECT_FALSE(queue.busy());
    // A block that fails counts as run too.
    EXPECT_THROW(await(queue.perform([]() -> int { throw KeychainFailure(-25308); })), KeychainFailure);
    for (int i = 0; i < 1000 && queue.busy(); ++i) QThread::msleep(1);
    EXPECT_FALSE(queue.busy());
}

// Quitting while the main thread waits for a keyring block (closing the window, a logout's
// SIGTERM): the wait ends when the block does, and the application goes on to quit. A wait
// that kept asking its quitting loop for the block's answer spun there for good.
TEST(CredentialWork, AWaitOnTheMainThreadEndsWhenTheApplicationQuits) {
    std::atomic<bool> finished = false;
    std::thread watchdog([&finished] {
        for (int i = 0; i < 300 && !finished; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!finished) {
            std::fputs("the main thread never came back from its wait\n", stderr);
            std::_Exit(1);
        }
    });
    bool ran = false;
    bool returned = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(20, [] { QCoreApplication::exit(0); });
        CredentialWork::shared().runOnQueue([&ran] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ran = true;
        });
        returned = true;
    });
    QCoreApplication::exec();
    finished = true;
    watchdog.join();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(ran);
}

}  // namespace
