// What every test of a coroutine on Qt's event loop shares: the application object, made once
// per test executable, and a blocking wait for a task. Header only and never compiled into a
// library, so the plain C++ modules beside it stay free of Qt; the tests that include it link
// Qt and QCoro through the modules they test.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <gtest/gtest.h>

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace TaskTesting {

// A GoogleTest environment that owns the executable's QCoreApplication.
class CoreApplication : public ::testing::Environment {
public:
    void SetUp() override { app_ = new QCoreApplication(argc_, argv_); }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    int argc_ = 1;
    char name_[8] = "tests";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication* app_ = nullptr;
};

// Runs the task to its end on a local event loop and returns its value or rethrows its error.
// (QCoro's own waitFor never returns when the task throws.)
template <class T>
T await(QCoro::Task<T> task) {
    QEventLoop loop;
    bool done = false;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                value.emplace(true);
            } else {
                value.emplace(co_await std::move(task));
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done) loop.exec();
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return std::move(*value);
}

}  // namespace TaskTesting
