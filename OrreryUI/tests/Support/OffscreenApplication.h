#pragma once
// The application object of the tests that load QML: a QGuiApplication on the offscreen
// platform with Qt Quick's software renderer and an English locale, registered with
// GoogleTest once per executable.

#include <QGuiApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include "OrreryUI/tests/Support/QmlWarningsFail.h"

namespace OrreryUI::TestSupport {

class OffscreenApplication : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
        app_ = new QGuiApplication(argc_, argv_);
        OrreryUI::TestSupport::failOnQmlWarnings();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    int argc_ = 1;
    char name_[16] = "OrreryUITests";
    char* argv_[2] = {name_, nullptr};
    QGuiApplication* app_ = nullptr;
};

inline ::testing::Environment* addOffscreenApplication() {
    return ::testing::AddGlobalTestEnvironment(new OffscreenApplication);
}

}  // namespace OrreryUI::TestSupport
