#pragma once
// A store over a temporary folder, in-memory user defaults, a test clock, a manual queue
// clock and the real or a faulty file system, with helpers that wait on the asynchronous operations.

#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <future>
#include <memory>

#include "OrreryCore/DiagnosticLogStore.h"
#include "TestFolder.h"

namespace OrreryCore::Testing {

// 2026-12-16 12:00:00 UTC.
inline constexpr double kNoon = 819115200.0;
inline constexpr double kDay = 86'400.0;

class StoreTest : public ::testing::Test {
protected:
    TestFolder folder;
    std::filesystem::path logs = folder / "Caches" / "Logs";
    std::shared_ptr<UserDefaults> defaults = std::make_shared<UserDefaults>();
    std::shared_ptr<RavuzUzov::TestClock> clock = std::make_shared<RavuzUzov::TestClock>(RavuzUzov::Timestamp{kNoon});
    std::shared_ptr<ManualQueueClock> queueClock = std::make_shared<ManualQueueClock>();
    std::shared_ptr<FileSystem> files;  // the real one unless a test puts a faulty one here

    std::shared_ptr<DiagnosticLogStore> makeStore(double interval = 3600) {
        return DiagnosticLogStore::make({logs, defaults, clock, interval, queueClock, files});
    }
    // Switched on and configured, ready to write.
    std::shared_ptr<DiagnosticLogStore> openStore() {
        auto store = makeStore();
        store->setEnabled(true);
        store->migrate();
        return store;
    }

    std::filesystem::path dayFile(double at) const { return logs / ("orrery-" + DiagnosticLogStore::dayText({at}) + ".log"); }

    static DiagnosticLogStatus statusOf(DiagnosticLogStore& store) {
        std::promise<DiagnosticLogStatus> done;
        store.status([&](DiagnosticLogStatus s) { done.set_value(std::move(s)); });
        return done.get_future().get();
    }
    static DiagnosticLogStore::CopyResult copyOf(DiagnosticLogStore& store, const std::filesystem::path& to,
                                                 std::optional<RavuzUzov::Timestamp> start, RavuzUzov::Timestamp end) {
        std::promise<DiagnosticLogStore::CopyResult> done;
        store.copyLogs(to, start, end, [&](DiagnosticLogStore::CopyResult r) { done.set_value(std::move(r)); });
        return done.get_future().get();
    }
    static std::optional<FileError> deleteAllOf(DiagnosticLogStore& store) {
        std::promise<std::optional<FileError>> done;
        store.deleteAll([&](std::optional<FileError> r) { done.set_value(std::move(r)); });
        return done.get_future().get();
    }

    // Whether this process holds the file open (the store's day file stays open between
    // lines and must be closed at the documented moments).
    static bool isOpenHere(const std::filesystem::path& path) {
        std::error_code error;
        const auto wanted = std::filesystem::weakly_canonical(path, error);
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
            std::error_code ignored;
            if (std::filesystem::read_symlink(entry.path(), ignored) == wanted) return true;
        }
        return false;
    }
};

}  // namespace OrreryCore::Testing
