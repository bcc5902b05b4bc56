// Runs an event loop that ends only when a termination signal quits it; the will-terminate
// action says so on standard output.
#include <QCoreApplication>

#include <cstdio>

#include "RacerUI/Shell/TerminationObserver.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QObject owner;
    RacerUI::observeWillTerminate(&owner, [] {
        std::fputs("shut down\n", stdout);
        std::fflush(stdout);
    });
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return application.exec();
}
