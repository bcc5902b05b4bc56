#pragma once
// An account provider a test drives: it answers with the status the test sets, counts the
// questions, and when `holding` is set keeps each answer back until the test lets it go, so
// a test can act while an account evaluation waits. `change` sets another status and tells
// the listener, as a sign-in or sign-out would.

#include <coroutine>
#include <utility>
#include <vector>

#include "RacerStorage/Cloud/CloudAccountProvider.h"

namespace RacerStorage {

class FakeCloudAccountProvider final : public CloudAccountProvider {
public:
    explicit FakeCloudAccountProvider(CloudAccountStatus status = CloudAccountStatusCase::NoAccount{})
        : current(std::move(status)) {}

    CloudAccountStatus current;
    bool holding = false;
    int queries = 0;

    QCoro::Task<CloudAccountStatus> status() override {
        ++queries;
        if (holding) co_await Held{this};
        // A copy: QCoro moves out of whatever `co_return` names, a member too.
        co_return CloudAccountStatus(current);
    }

    void change(CloudAccountStatus status) {
        current = std::move(status);
        if (onChange) onChange();
    }
    std::size_t waiting() const { return waiters_.size(); }
    // Lets every held answer go, in the order asked.
    void releaseAll() {
        auto taken = std::exchange(waiters_, {});
        for (auto waiter : taken) waiter.resume();
    }

private:
    struct Held {
        FakeCloudAccountProvider* provider;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) { provider->waiters_.push_back(waiter); }
        void await_resume() const noexcept {}
    };
    std::vector<std::coroutine_handle<>> waiters_;
};

}  // namespace RacerStorage
