#pragma once
// A result any number of coroutines can await on one thread; set once. Finishing resumes
// every waiter in turn, inside `finish`, in the order they began to wait.

#include <coroutine>
#include <optional>
#include <stop_token>
#include <vector>

namespace OrreryCore {

class SharedCompletion {
public:
    bool isDone() const { return value_.has_value(); }
    void finish(bool value) {
        if (value_) return;
        value_ = value;
        auto waiters = std::move(waiters_);
        waiters_.clear();
        for (auto handle : waiters) handle.resume();
    }
    std::stop_source& stopSource() { return stop_; }

    auto operator co_await() {
        struct Awaiter {
            SharedCompletion& completion;
            bool await_ready() const noexcept { return completion.isDone(); }
            void await_suspend(std::coroutine_handle<> handle) { completion.waiters_.push_back(handle); }
            bool await_resume() const { return *completion.value_; }
        };
        return Awaiter{*this};
    }

private:
    std::optional<bool> value_;
    std::vector<std::coroutine_handle<>> waiters_;
    std::stop_source stop_;
};

}  // namespace OrreryCore
