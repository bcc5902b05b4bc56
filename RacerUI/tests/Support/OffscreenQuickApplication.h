// The application object of the tests that load QML or open windows: a QGuiApplication on the
// offscreen platform with Qt Quick's software renderer, so they run without a display or a GPU.
#pragma once

#include <QGuiApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include "OrreryUI/tests/Support/QmlWarningsFail.h"

#include <string>
#include <utility>

namespace RacerUI::TestSupport {

// `usEnglish` fixes the default locale for tests that compare formatted numbers and dates.
enum class TestLocale { system, usEnglish };

class OffscreenQuickApplication : public ::testing::Environment {
public:
    explicit OffscreenQuickApplication(std::string name, TestLocale locale = TestLocale::system)
        : name_(std::move(name)), locale_(locale) {}

    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
        app_ = new QGuiApplication(argc_, argv_);
        OrreryUI::TestSupport::failOnQmlWarnings();
        if (locale_ == TestLocale::usEnglish) QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    std::string name_;  // the application's argv[0]; outlives the application
    TestLocale locale_;
    int argc_ = 1;
    char* argv_[2] = {name_.data(), nullptr};
    QGuiApplication* app_ = nullptr;
};

// Registers the application with GoogleTest, which owns it: once per test executable, from a
// namespace-scope initialiser.
inline ::testing::Environment* addOffscreenQuickApplication(std::string name, TestLocale locale = TestLocale::system) {
    return ::testing::AddGlobalTestEnvironment(new OffscreenQuickApplication(std::move(name), locale));
}

}  // namespace RacerUI::TestSupport
