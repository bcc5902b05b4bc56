/*
 * Turns termination signals into an ordinary Qt quit and runs actions at that moment. The signal
 * handler wakes the event loop through a pipe, the notifier there calls quit(), and aboutToQuit
 * then runs what observeWillTerminate() connected.
 */
#include "RacerUI/AppServices/TerminationObserver.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>

#include "OrreryCore/OrreryLogger.h"

namespace RacerUI {

namespace {

// Written before any handler is installed and never changed afterwards.
int signalWriteEnd = -1;

// A handler may use only async-signal-safe calls, and write() is one. It can interrupt code that
// is about to check errno, so the old value is put back.
extern "C" void onTerminationSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up; the byte may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(signalWriteEnd, &byte, 1);
    errno = saved;
}

bool installed = false;

}  // namespace

bool installTerminationSignals() {
    if (installed) return true;
    auto* application = QCoreApplication::instance();
    if (!application) return false;
    const OrreryCore::OrreryLogger log("lifecycle");
    int ends[2];
    // Non-blocking ends keep the handler from hanging on a full pipe and let the reading loop stop
    // once the pipe is empty.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        log.error("The termination signals could not be watched: no pipe.");
        return false;
    }
    signalWriteEnd = ends[1];
    const int readEnd = ends[0];
    auto* notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, application, [readEnd] {
        char buffer[64];
        // Several signals may have left several bytes; all are taken so that they lead to one
        // quit().
        while (::read(readEnd, buffer, sizeof buffer) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool all = true;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        if (::sigaction(signal, &action, nullptr) != 0) all = false;
    }
    if (!all) log.error("A termination signal handler could not be installed.");
    installed = true;
    return all;
}

QMetaObject::Connection observeWillTerminate(QObject* owner, std::function<void()> action) {
    // The result is not needed: aboutToQuit also comes with an ordinary quit, so the action is
    // connected either way.
    installTerminationSignals();
    auto* application = QCoreApplication::instance();
    if (!application || !owner) return {};
    QPointer<QObject> held(owner);
    return QObject::connect(application, &QCoreApplication::aboutToQuit, owner, [held, action = std::move(action)] {
        if (held && action) action();
    });
}

}  // namespace RacerUI
