#pragma once
// The opt-in, on-disk copy of the log. While the user has diagnostic logging switched on,
// every logger entry is also appended as one line to a day file ("orrery-" + UTC day +
// ".log") in a private folder under the caches folder.
//
// Write-behind: the caller's thread formats the line and adds it to a pending buffer
// under a short lock; the store's serial queue owns the open file and all file work and
// writes what is pending in one go. At most 4 MiB wait to be written; later lines are
// refused and counted. Day files more than 30 days older than today are deleted by a
// repeating maintenance step and whenever a new day file opens. Storage failures never
// reach the callers: the last one is kept as a readable problem text.
//
// One entry is always one physical line (LogLineFormat.h), so text that came from outside
// can never pass for an entry of its own.
//
// The application calls startUp() first thing; until a store has been configured by
// migrate() (which startUp() runs), and after stop(), it writes nothing.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "OrreryCore/FileError.h"
#include "OrreryCore/FileSystem.h"
#include "OrreryCore/LogLevel.h"
#include "OrreryCore/LogLineFormat.h"
#include "OrreryCore/LogTimeFormat.h"
#include "OrreryCore/SerialQueue.h"
#include "OrreryCore/UserDefaults.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace OrreryCore {

// An older log folder whose files, and whose switch in the user defaults, move into the
// store when it is configured.
struct DiagnosticLogMigration {
    std::filesystem::path directory;
    std::string filePrefix;
    std::string enabledKey;
    std::string enabledAtKey;
};

// The store's answer to the diagnostics screen.
struct DiagnosticLogStatus {
    bool isEnabled = false;
    std::optional<RavuzUzov::Timestamp> enabledAt;
    std::int64_t byteCount = 0;
    std::int64_t fileCount = 0;
    std::optional<std::string> issue;
};

class DiagnosticLogStore : public std::enable_shared_from_this<DiagnosticLogStore> {
    struct Passkey {};

public:
    static constexpr int retentionDays = 30;
    static constexpr std::int64_t pendingByteLimit = 4'194'304;
    static constexpr std::size_t messageScalarLimit = LogLineFormat::messageScalarLimit;
    static constexpr double minimumMaintenanceInterval = 0.01;
    static constexpr double sharedMaintenanceInterval = 3'600;
    static constexpr const char* queueLabel = "com.tindle.Orrery.diagnostics";
    static constexpr const char* enabledKey = "Orrery.diagnosticLoggingEnabled";
    static constexpr const char* enabledAtKey = "Orrery.diagnosticLoggingEnabledAt";
    static constexpr const char* skippedLinesText = "Some log entries were skipped because disk writes could not keep up.";

    struct Options {
        // Used exactly when given; otherwise defaultDirectory().
        std::optional<std::filesystem::path> folder;
        // Where the switch persists; the standard user defaults when empty.
        std::shared_ptr<UserDefaults> defaults;
        // Source of every time the store uses; the system clock when empty.
        std::shared_ptr<const RavuzUzov::Clock> clock;
        // Seconds between maintenance runs; below 0.01 (or not a number) becomes 0.01.
        double maintenanceInterval = sharedMaintenanceInterval;
        // Drives the maintenance timer; the steady clock when empty.
        std::shared_ptr<const QueueClock> queueClock;
        // Every file operation goes through it; the real file system when empty.
        std::shared_ptr<FileSystem> files;
    };

    // Touches no file and starts no timer.
    static std::shared_ptr<DiagnosticLogStore> make(Options options);
    DiagnosticLogStore(Passkey, Options options);
    ~DiagnosticLogStore();
    DiagnosticLogStore(const DiagnosticLogStore&) = delete;
    DiagnosticLogStore& operator=(const DiagnosticLogStore&) = delete;

    // The process-wide store: default folder, standard user defaults, system clock,
    // maintenance every hour. Created on first use.
    static std::shared_ptr<DiagnosticLogStore> shared();
    // The application's start-up entry: creates the shared store if needed and configures
    // it (migrate), so lines are written from here on while the switch is on.
    static std::shared_ptr<DiagnosticLogStore> startUp(std::optional<DiagnosticLogMigration> migration = std::nullopt);

    // XDG cache folder ($XDG_CACHE_HOME, else .cache in the home folder) / bundle identifier /
    // "Orrery/Logs"; empty without a home folder, and then the store writes nothing.
    static std::filesystem::path defaultDirectory();

    const std::filesystem::path& directory() const { return directory_; }
    double maintenanceInterval() const { return maintenanceInterval_; }

    // The switch. Switching on again keeps the first switch-on time; switching off closes
    // the day file after the lines accepted before it are written. A switch that cannot be
    // saved in the user defaults goes back to what it was and answers the cause.
    bool isEnabled() const;
    std::optional<FileError> setEnabled(bool enabled);
    std::optional<RavuzUzov::Timestamp> enabledAt() const;

    // Never fails and never waits for the disk.
    void append(LogLevel level, std::string_view category, std::string_view message);

    // These wait for everything queued before them. Never call them from work running on
    // the store's queue.
    void migrate(std::optional<DiagnosticLogMigration> migration = std::nullopt);
    void flush();
    void runMaintenance();
    std::vector<std::filesystem::path> logFiles();  // throws FileError
    void stop();

    // Asynchronous: the completion runs once, on the store's queue, after every line
    // queued before the call.
    using CopyResult = std::variant<std::vector<std::filesystem::path>, FileError>;
    void status(std::function<void(DiagnosticLogStatus)> completion);
    void copyLogs(std::filesystem::path destination, std::optional<RavuzUzov::Timestamp> start, RavuzUzov::Timestamp end,
                  std::function<void(CopyResult)> completion);
    void deleteAll(std::function<void(std::optional<FileError>)> completion);

    // The counters, for the status and for tests.
    std::int64_t pendingBytes() const;
    std::int64_t droppedRecords() const;

    static std::string timestampText(RavuzUzov::Timestamp time) { return LogTimeFormat::text(time); }
    static std::string dayText(RavuzUzov::Timestamp time) { return LogTimeFormat::dayText(time); }
    static std::optional<RavuzUzov::Timestamp> parseTimestamp(std::string_view text);

    // The line format (LogLineFormat.h), here for the store's callers.
    static void appendLine(std::string& out, LogLevel level, std::string_view category, LogTime time, std::string_view message) {
        LogLineFormat::appendLine(out, level, category, time, message);
    }
    static std::string line(LogLevel level, std::string_view category, LogTime time, std::string_view message) {
        return LogLineFormat::line(level, category, time, message);
    }
    static std::string_view keptMessage(std::string_view message) { return LogLineFormat::keptMessage(message); }

    // Whether a name is one of the managed day-file names, and its day ("" when not).
    static bool isManagedFileName(std::string_view name);
    static std::string dayOfFileName(std::string_view name);

private:
    struct ManagedFile {
        std::string name;
        std::string day;
        std::int64_t size = 0;
    };
    struct OpenLog {
        std::string day;
        int fd = -1;
    };
    struct Segment {
        std::array<char, LogTimeFormat::dayLength> day;
        std::size_t size;
    };

    // All of these run on the queue.
    void drain();
    void writeToDayFile(const std::string& day, const char* bytes, std::size_t size);
    void writeLines(int fd, const char* bytes, std::size_t size);
    void closeOpenFile();  // throws when forcing to storage failed
    void closeOpenFileIgnoringFailures(bool forceToStorage);
    void maintenance();
    std::vector<ManagedFile> listManaged() const;
    void requireOwnFolder() const;
    void recordProblem(const FileError& error);
    void importMigration(const DiagnosticLogMigration& migration);
    void forceOpenFile();

    std::filesystem::path directory_;
    std::shared_ptr<FileSystem> files_;
    std::shared_ptr<UserDefaults> defaults_;
    std::shared_ptr<const RavuzUzov::Clock> clock_;
    double maintenanceInterval_;

    // Serialises writing the switch to the user defaults, which may wait for the disk and
    // so happens outside stateMutex_: the stored switch ends as the last one set.
    std::mutex switchMutex_;

    // State shared by callers and the queue, behind stateMutex_.
    mutable std::mutex stateMutex_;
    bool enabled_ = false;
    std::optional<RavuzUzov::Timestamp> enabledAt_;
    bool configured_ = false;
    std::int64_t pendingBytes_ = 0;
    std::int64_t droppedRecords_ = 0;
    std::string pendingData_;           // accepted lines not yet handed to the queue
    std::vector<Segment> pendingSegments_;  // runs of pendingData_ with one day each
    bool drainQueued_ = false;

    // Touched only on the queue.
    std::optional<OpenLog> openLog_;
    std::optional<SerialQueue::TimerId> timer_;
    std::optional<std::string> issue_;
    std::string writing_;
    std::vector<Segment> writingSegments_;

    SerialQueue queue_;  // last: destroyed first, while everything its work touches lives
};

}  // namespace OrreryCore
