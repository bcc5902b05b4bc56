#pragma once
// QML's runtime warnings fail the test that causes them. A binding that reads a property of
// null, assigns undefined or writes to an id is a fault of a view (or of the fixture a test
// gives it), and Qt only prints it: the view goes on with a wrong or empty value.

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace OrreryUI::TestSupport {

// The engine reports such a warning with the document's address as its source.
inline bool isQmlWarning(const QMessageLogContext& context, const QString& message) {
    const QString file = context.file ? QString::fromUtf8(context.file) : QString();
    for (const QString& source : {file, message}) {
        if (source.startsWith(QLatin1String("qrc:")) || source.startsWith(QLatin1String("file:"))) return true;
    }
    return false;
}

// Installs the check once the application exists; every message still reaches the handler
// that was in place before.
inline void failOnQmlWarnings() {
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg && isQmlWarning(context, message)) {
            ADD_FAILURE() << "QML warned: " << message.toStdString();
        }
        if (previous) previous(type, context, message);
    });
}

}  // namespace OrreryUI::TestSupport
