// Launching the game as a family does, into a real X window (run under xvfb-run; with
// LIBGL_ALWAYS_SOFTWARE=1 on Mesa's software rasteriser, and under `taskset -c 0,1` for two
// cores). Each repetition is one Kerbdash process; the figure is the wall time from spawn to the
// report of the first swapped frame that shows the screen wanted (RACER_BENCH_QUIT_WHEN_SHOWN),
// the process's own ending not counted.
//
// - First launch: empty data, configuration and cache folders (so an empty Qt pipeline cache
//   and an empty Mesa shader cache) to the first frame that shows the intro; target a median of
//   at most 1.5 s on two cores.
// - Warm launch: a racer prepared through the real profile session beforehand, the caches
//   filled by one launch first, to the first frame that shows the launch pad; target a median
//   of at most 1 s.
//
// Beside the time: `first_ms`, the first swapped frame; `first_shows` (1 when that first frame
// already showed the wanted screen) and `first_colour` (the colour the first frame was cleared
// with, as 0xRRGGBB: the window's background, never black).

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchFolder.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/tests/Support/RacerPreparer.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What one launch said, each line's time from the spawn in milliseconds.
struct Launch {
    bool ended = false;
    double firstFrame = -1;
    double shown = -1;
    bool firstShows = false;
    unsigned colour = 0;
    std::string said;
};

// Kerbdash over the folders under `root`, on the X server, reporting its frames.
Launch launchGame(const fs::path& root, const char* wanted) {
    std::vector<std::string> values;
    for (char** entry = environ; *entry; ++entry) {
        const std::string value(*entry);
        if (value.rfind("XDG_DATA_HOME=", 0) == 0 || value.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
            value.rfind("XDG_CACHE_HOME=", 0) == 0 || value.rfind("XDG_RUNTIME_DIR=", 0) == 0 ||
            value.rfind("QT_QPA_PLATFORM=", 0) == 0 || value.rfind("QT_QUICK_BACKEND=", 0) == 0 ||
            value.rfind("RACER_UNDER_TESTS=", 0) == 0) {
            continue;
        }
        values.push_back(value);
    }
    for (const char* folder : {"data", "config", "cache", "runtime"}) fs::create_directories(root / folder);
    ::chmod((root / "runtime").c_str(), 0700);
    values.push_back("XDG_DATA_HOME=" + (root / "data").string());
    values.push_back("XDG_CONFIG_HOME=" + (root / "config").string());
    values.push_back("XDG_CACHE_HOME=" + (root / "cache").string());
    values.push_back("XDG_RUNTIME_DIR=" + (root / "runtime").string());
    values.push_back("RACER_BENCH_QUIT_AT_FIRST_FRAME=1");
    values.push_back(std::string("RACER_BENCH_QUIT_WHEN_SHOWN=") + wanted);
    std::vector<char*> envp;
    for (auto& value : values) envp.push_back(value.data());
    envp.push_back(nullptr);
    std::string name = RACER_KERBDASH;
    char* argv[] = {name.data(), nullptr};

    Launch result;
    int report[2];
    if (::pipe(report) != 0) return result;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addclose(&actions, report[0]);
    const auto start = Clock::now();
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, name.c_str(), &actions, nullptr, argv, envp.data());
    ::close(report[1]);
    std::string said;
    char buffer[256];
    for (;;) {
        const ssize_t count = ::read(report[0], buffer, sizeof buffer);
        if (count <= 0) break;
        said.append(buffer, static_cast<std::size_t>(count));
        const double now = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (result.firstFrame < 0 && said.find("first frame\n") != std::string::npos) result.firstFrame = now;
        if (result.shown < 0 && said.find("\nshown\n") != std::string::npos) result.shown = now;
        if (said.find("shown\n") != std::string::npos) break;
    }
    int status = 0;
    if (spawned == 0) ::waitpid(child, &status, 0);
    ::close(report[0]);
    ::posix_spawn_file_actions_destroy(&actions);
    result.said = said;
    result.ended = spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (const auto at = said.find("colour #"); at != std::string::npos) {
        result.colour = static_cast<unsigned>(std::strtoul(said.c_str() + at + 8, nullptr, 16));
        result.firstShows = said.compare(said.find(" shows ", at) + 7, 1, "1") == 0;
    }
    return result;
}

void runLaunches(benchmark::State& state, const fs::path* kept, const char* wanted) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("no X server: run under xvfb-run");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<RacerBench::BenchFolder> fresh;
        if (!kept) fresh = std::make_unique<RacerBench::BenchFolder>("racer-first-launch");
        const Launch launch = launchGame(kept ? *kept : fresh->path(), wanted);
        if (!launch.ended || launch.shown < 0) {
            state.SkipWithError("Kerbdash did not show the screen and end cleanly");
            return;
        }
        state.SetIterationTime(launch.shown / 1e3);
        state.counters["first_ms"] = launch.firstFrame;
        state.counters["first_shows"] = launch.firstShows ? 1 : 0;
        state.counters["first_colour"] = launch.colour;
    }
}

void BM_FirstLaunchToTheIntro(benchmark::State& state) { runLaunches(state, nullptr, "shell.introScreen"); }

// A folder holding a racer made through the game's own profile session, its intro done; the
// caches filled by one launch.
const fs::path* preparedFolder() {
    static RacerBench::BenchFolder folder("racer-warm-launch");
    static const bool made = [] {
        const fs::path root = folder.path();
        ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("QT_QUICK_BACKEND", "software", 1);
        {
            static int argc = 1;
            static char name[] = "bench";
            static char* argv[] = {name, nullptr};
            QGuiApplication app(argc, argv);
            QQuickStyle::setStyle(QStringLiteral("Basic"));
            auto game = std::make_unique<RacerUI::GameLaunch>();
            if (!game->launch(RavuzUzov::RacerTheme::street)) {
                std::fputs("the game's window did not load\n", stderr);
                return false;
            }
            RacerUI::RacerShellModel& model = game->root()->model();
            QElapsedTimer waited;
            waited.start();
            while (!(model.session() && model.content()) && waited.elapsed() < 30'000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            }
            if (!model.session() || !model.content()) return false;
            RacerUI::TestSupport::RacerPreparation ask;
            ask.pointsUnits = 16 * 400;
            RacerUI::TestSupport::RacerPreparer(*model.session(), *model.content()).createPrepared(model.access(), ask);
            model.completeIntro();
            model.loadDurableState();
            model.shutdown();
            game.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        const Launch first = launchGame(root, "home.screen");
        if (first.shown < 0) std::fprintf(stderr, "the launch after preparing said: %s\n", first.said.c_str());
        return first.shown >= 0;
    }();
    return made ? &folder.path() : nullptr;
}

void BM_WarmLaunchToTheLaunchPad(benchmark::State& state) {
    const fs::path* folder = preparedFolder();
    if (!folder) {
        state.SkipWithError("the racer was not prepared, or the game did not open on its launch pad");
        return;
    }
    runLaunches(state, folder, "home.screen");
}

double percentile(const std::vector<double>& values, double fraction) {
    if (values.empty()) return 0;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

BENCHMARK(BM_FirstLaunchToTheIntro)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ComputeStatistics("p90", [](const std::vector<double>& v) { return percentile(v, 0.9); });
BENCHMARK(BM_WarmLaunchToTheLaunchPad)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ComputeStatistics("p90", [](const std::vector<double>& v) { return percentile(v, 0.9); });

}  // namespace
