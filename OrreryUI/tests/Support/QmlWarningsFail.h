#pragma once
// QML's runtime warnings fail the test that causes them (see QmlWarnings.h).

#include <gtest/gtest.h>

#include "OrreryUI/tests/Support/QmlWarnings.h"

namespace OrreryUI::TestSupport {

inline void failOnQmlWarnings() {
    watchQmlWarnings([](const QString& message) { ADD_FAILURE() << "QML warned: " << message.toStdString(); });
}

}  // namespace OrreryUI::TestSupport
