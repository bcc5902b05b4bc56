// Cold start of the game to its first frame: Kerbdash started offscreen over fresh XDG folders
// (no saved data, so the store is created), ending itself once the window has swapped its first
// frame (RACER_BENCH_QUIT_AT_FIRST_FRAME), which it reports on its standard output. Each
// repetition is one process; the figure is the wall time from spawn to that report (the
// process's own ending is not counted). The target is a median under 1 s, also with a family's
// sync server saved (argument 1): its account check and transport come after the first frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The environment of the child: ours without the test switch and the XDG folders, plus the
// fresh folders, the offscreen platform and the first-frame switch.
std::vector<std::string> childEnvironment(const fs::path& root) {
    std::vector<std::string> values;
    for (char** entry = environ; *entry; ++entry) {
        const std::string value(*entry);
        if (value.rfind("XDG_DATA_HOME=", 0) == 0 || value.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
            value.rfind("XDG_CACHE_HOME=", 0) == 0 || value.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
            value.rfind("RACER_UNDER_TESTS=", 0) == 0) {
            continue;
        }
        values.push_back(value);
    }
    values.push_back("XDG_DATA_HOME=" + (root / "data").string());
    values.push_back("XDG_CONFIG_HOME=" + (root / "config").string());
    values.push_back("XDG_CACHE_HOME=" + (root / "cache").string());
    values.push_back("QT_QPA_PLATFORM=offscreen");
    values.push_back("RACER_BENCH_QUIT_AT_FIRST_FRAME=1");
    return values;
}

double percentile(const std::vector<double>& values, double fraction) {
    if (values.empty()) return 0;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    const std::string program = RACER_KERBDASH;
    for (auto _ : state) {
        char pattern[] = "/tmp/racer-cold-start-XXXXXX";
        if (!::mkdtemp(pattern)) {
            state.SkipWithError("no temporary folder");
            return;
        }
        const fs::path root(pattern);
        if (state.range(0) == 1) {
            // The settings "Connect" leaves: the server's address and the user name.
            const fs::path settings = root / "config" / "com.tindle.Sumvale.Kerbdash";
            fs::create_directories(settings);
            std::ofstream(settings / "UserDefaults.json")
                << R"({"RacerSyncServerAddress":"https://sync.invalid:6984","RacerSyncServerUser":"family"})";
        }
        std::vector<std::string> environment = childEnvironment(root);
        std::vector<char*> envp;
        for (auto& value : environment) envp.push_back(value.data());
        envp.push_back(nullptr);
        std::string name = program;
        char* argv[] = {name.data(), nullptr};

        int report[2];
        if (::pipe(report) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, report[1], STDOUT_FILENO);
        ::posix_spawn_file_actions_addclose(&actions, report[0]);

        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
        ::close(report[1]);
        // Up to the reported first frame (or the end of the output, when the child fails).
        std::string said;
        char buffer[256];
        while (said.find("first frame\n") == std::string::npos) {
            const ssize_t count = ::read(report[0], buffer, sizeof buffer);
            if (count <= 0) break;
            said.append(buffer, static_cast<std::size_t>(count));
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        int status = 0;
        if (spawned == 0) ::waitpid(child, &status, 0);
        ::close(report[0]);
        ::posix_spawn_file_actions_destroy(&actions);

        std::error_code ignored;
        fs::remove_all(root, ignored);
        if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            said.find("first frame\n") == std::string::npos) {
            state.SkipWithError("Kerbdash did not start and end cleanly");
            return;
        }
    }
}
BENCHMARK(BM_ColdStartToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ComputeStatistics("p90", [](const std::vector<double>& v) { return percentile(v, 0.9); })
    ->ReportAggregatesOnly(true);

}  // namespace
