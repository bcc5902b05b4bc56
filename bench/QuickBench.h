#pragma once
// What the window benchmarks share: the application, made once per run, offscreen on the
// software renderer with the Basic controls style and US English (for a benchmark that launches
// the whole game, with its data, configuration, cache and runtime folders in a folder of its
// own under TMPDIR), and letting a window catch up as its event loop would.

#include <cstdlib>
#include <string>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QQuickStyle>

#include "BenchFolder.h"

namespace RacerBench {

// The first call makes the application; with `dataFolder`, the game's folders go in a fresh
// folder of that name, kept to the end of the run.
inline void quickApplication(const char* dataFolder = nullptr) {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [dataFolder] {
        if (dataFolder) {
            static BenchFolder folder(dataFolder);
            const std::string root = folder.path().string();
            ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
            ::setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
        }
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("QT_QUICK_BACKEND", "software", 1);
        auto* made = new QGuiApplication(argc, argv);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return made;
    }();
    (void)app;
}

// The events waiting, and the items a screen let go of deleted.
inline void settle() {
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace RacerBench
