#pragma once
// QML's runtime warnings, caught as they are printed. A binding that reads a property of null,
// assigns undefined or writes to an id is a fault of a view (or of the fixture a test gives
// it), and Qt only prints it: the view goes on with a wrong or empty value.

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <iostream>

namespace OrreryUI::TestSupport {

// The engine reports such a warning with the document's address as its source, or with
// "<Unknown File>" when it has none (a binding loop in a value type, say).
inline bool isQmlWarning(const QMessageLogContext& context, const QString& message) {
    const QString file = context.file ? QString::fromUtf8(context.file) : QString();
    for (const QString& source : {file, message}) {
        for (const char* prefix : {"qrc:", "file:", "<Unknown File>:"}) {
            if (source.startsWith(QLatin1String(prefix))) return true;
        }
    }
    return false;
}

// Calls `report` with every QML warning from now on, once the application exists; every
// message still reaches the handler that was in place before.
inline void watchQmlWarnings(void (*report)(const QString& message)) {
    static void (*reported)(const QString&) = nullptr;
    static QtMessageHandler previous = nullptr;
    reported = report;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg && isQmlWarning(context, message)) reported(message);
        if (previous) previous(type, context, message);
    });
}

// For a program of its own (a journey probe): counts the warnings, to fail its run at the end.
inline int& qmlWarningCount() {
    static int count = 0;
    return count;
}
inline void countQmlWarnings() {
    watchQmlWarnings([](const QString&) { ++qmlWarningCount(); });
}
// The program's exit status: `status`, or 1 (and why on stderr) when QML warned.
inline int statusAfterQmlWarnings(int status) {
    if (qmlWarningCount() == 0) return status;
    std::cerr << "QML warned " << qmlWarningCount() << " times" << std::endl;
    return 1;
}

}  // namespace OrreryUI::TestSupport
