#pragma once
// The credentials queue: one thread, "com.tindle.orrery.credentials", running its own
// event loop and one block of keyring work at a time, in the order handed over. The main
// thread never blocks on the keyring: it awaits `perform`, and resumes on its own thread
// with the block's value or, unchanged, its error.

#include <atomic>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QThread>

namespace OrreryDevice {

class CredentialWork {
public:
    static constexpr const char* threadName = "com.tindle.orrery.credentials";

    CredentialWork();
    ~CredentialWork();
    CredentialWork(const CredentialWork&) = delete;
    CredentialWork& operator=(const CredentialWork&) = delete;

    // The process's queue, started on first use and kept to the end of the process.
    static CredentialWork& shared();

    const QThread& thread() const { return thread_; }

    // Whether a block is waiting or running: meanwhile the desktop's keyring may be asking
    // the user for its password in a window of its own. Read from any thread.
    bool busy() const { return unfinished_.load(std::memory_order_acquire) > 0; }

    template <class Work>
    QCoro::Task<std::invoke_result_t<Work>> perform(Work work) {
        using Result = std::invoke_result_t<Work>;
        return performFunction<Result>(std::function<Result()>(std::move(work)));
    }

    // Runs the block on the queue's thread, in its turn, and returns when it has run; the
    // calling thread meanwhile keeps handling its events in a local loop. On the queue's own
    // thread the block runs at once. The keyring library keeps one unguarded job queue for
    // the whole process, so every keyring job goes through here, whichever thread asks.
    void runOnQueue(const std::function<void()>& block);

private:
    template <class T>
    struct Awaiter {
        CredentialWork& queue;
        std::function<T()> work;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value{};
        std::exception_ptr error{};

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) {
            // Lives on the awaiting thread: the way back to it.
            QObject* home = new QObject;
            queue.submit([this, handle, home] {
                try {
                    if constexpr (std::is_void_v<T>) {
                        work();
                        value.emplace(true);
                    } else {
                        value.emplace(work());
                    }
                } catch (...) {
                    error = std::current_exception();
                }
                QMetaObject::invokeMethod(
                    home,
                    [handle, home] {
                        home->deleteLater();
                        handle.resume();
                    },
                    Qt::QueuedConnection);
            });
        }
        T await_resume() {
            if (error) std::rethrow_exception(error);
            if constexpr (!std::is_void_v<T>) return std::move(*value);
        }
    };

    template <class T>
    QCoro::Task<T> performFunction(std::function<T()> work) {
        // A named awaiter: GCC 12 destroys a temporary one in a co_await twice.
        Awaiter<T> awaiter{*this, std::move(work)};
        co_return co_await awaiter;
    }

    void submit(std::function<void()> block);
    void drain();  // on the thread

    QThread thread_;
    QObject* worker_ = nullptr;
    std::mutex mutex_;
    std::deque<std::function<void()>> blocks_;
    bool running_ = false;  // on the thread only
    std::atomic<int> unfinished_ = 0;  // blocks handed over and not yet run to their end
};

}  // namespace OrreryDevice
