// The application object of the device tests and a blocking wait for a coroutine.
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <gtest/gtest.h>

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace OrreryDeviceTests {

// GoogleTest calls SetUp before the first test and TearDown after the last, so the one application
// object spans them all.
class CoreApplication : public ::testing::Environment {
public:
    void SetUp() override { app_ = new QCoreApplication(argc_, argv_); }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    // QCoreApplication takes argc by reference and keeps using the argv strings, so all three are
    // members that live longer than the application.
    int argc_ = 1;
    char name_[16] = "OrreryTests";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication* app_ = nullptr;
};

template <class T>
T await(QCoro::Task<T> task) {
    QEventLoop loop;
    bool done = false;
    // An optional spares T a default constructor; a void task stores a bool in its place.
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
    // A task that never suspends is already done here. Its quit() came before exec() and had no
    // effect, so entering the loop would wait forever.
    if (!done) loop.exec();
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return std::move(*value);
}

}  // namespace OrreryDeviceTests
