#pragma once
// Work handed to a worker thread and awaited on the main thread: the awaiting coroutine
// resumes on its own thread with the work's value, or with what the work threw.

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroTask>

namespace OrreryAccount {

template <class T>
QCoro::Task<T> onWorker(std::function<T()> work) {
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr error;
    };
    QFuture<Outcome> future = QtConcurrent::run([work = std::move(work)]() {
        Outcome outcome;
        try {
            outcome.value.emplace(work());
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
    Outcome outcome = co_await future;
    if (outcome.error) std::rethrow_exception(outcome.error);
    co_return std::move(*outcome.value);
}

}  // namespace OrreryAccount
