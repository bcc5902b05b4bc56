#pragma once
// The application's will-terminate moment: QCoreApplication::aboutToQuit. So that it also
// comes at logout (SIGHUP, SIGTERM) and on Ctrl+C (SIGINT), those signals quit the
// application through a self-pipe: the handler only writes a byte, and a socket notifier
// on the main thread reads it and calls quit().

#include <QMetaObject>
#include <QObject>

#include <functional>

namespace RacerUI {

// Main thread, with a QCoreApplication: installs the signal handlers and the notifier once
// for the process; later calls do nothing. False when the pipe or a handler could not be set
// up (the application then quits on those signals the default way).
bool installTerminationSignals();

// Runs `action` on the main thread when the application is about to quit, as long as
// `owner` lives: the connection holds the owner weakly and ends with it. Installs the
// signal handlers too.
QMetaObject::Connection observeWillTerminate(QObject* owner, std::function<void()> action);

}  // namespace RacerUI
