#include "OrreryCore/DiagnosticLogStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

#include "OrreryCore/ApplicationBundle.h"
#include "OrreryCore/HomeFolder.h"
#include "OrreryCore/PosixFiles.h"
#include "RavuzUzov/Base/IdentifierCharacters.h"
#include "RavuzUzov/Base/Utf8.h"
#include "RavuzUzov/Base/Uuid.h"

namespace OrreryCore {

namespace fs = std::filesystem;
using RavuzUzov::Timestamp;
using namespace PosixFiles;

namespace {

constexpr double kRetentionSeconds = 2'592'000;  // 30 days

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// dddd-dd-dd at `at`.
bool isDateAt(std::string_view text, std::size_t at) {
    if (at + 10 > text.size()) return false;
    for (std::size_t i = 0; i < 10; ++i) {
        const char c = text[at + i];
        if (i == 4 || i == 7) {
            if (c != '-') return false;
        } else if (!isAsciiDigit(c)) {
            return false;
        }
    }
    return true;
}

std::string newUuidText() {
    std::random_device device;
    RavuzUzov::Uuid::Bytes bytes{};
    for (auto& b : bytes) b = static_cast<std::uint8_t>(device());
    return RavuzUzov::Uuid::v4FromBytes(bytes).text();
}

std::optional<Timestamp> enabledAtFrom(bool enabled, double seconds) {
    if (enabled && seconds > 0) return Timestamp{seconds};
    return std::nullopt;
}

fs::path normalised(const fs::path& path) {
    std::error_code error;
    auto result = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error) return fs::absolute(path, error).lexically_normal();
    return result;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Construction and the shared store

std::shared_ptr<DiagnosticLogStore> DiagnosticLogStore::make(Options options) {
    return std::make_shared<DiagnosticLogStore>(Passkey{}, std::move(options));
}

DiagnosticLogStore::DiagnosticLogStore(Passkey, Options options)
    : directory_(options.folder ? *options.folder : defaultDirectory()),
      files_(options.files ? std::move(options.files) : FileSystem::posix()),
      defaults_(options.defaults ? std::move(options.defaults) : UserDefaults::standard()),
      clock_(options.clock ? std::move(options.clock) : std::make_shared<RavuzUzov::SystemClock>()),
      maintenanceInterval_(std::isnan(options.maintenanceInterval)
                               ? minimumMaintenanceInterval
                               : std::max(options.maintenanceInterval, minimumMaintenanceInterval)),
      queue_(queueLabel, std::move(options.queueClock), SerialQueue::Priority::utility) {
    enabled_ = defaults_->boolValue(enabledKey).value_or(false);
    enabledAt_ = enabledAtFrom(enabled_, defaults_->doubleValue(enabledAtKey).value_or(0));
}

DiagnosticLogStore::~DiagnosticLogStore() {
    const auto finish = [this] {
        if (timer_) queue_.cancelTimer(*timer_);
        timer_.reset();
        closeOpenFileIgnoringFailures(false);
    };
    if (queue_.isCurrent()) {
        finish();  // the last owner let go inside the queue's own work
    } else {
        queue_.sync(finish);  // lines queued before are written first
    }
}

std::shared_ptr<DiagnosticLogStore> DiagnosticLogStore::shared() {
    // Never destroyed: code that runs while the process exits (static destructors, other
    // threads) may still log, and must find the store alive.
    static const auto* const store = new std::shared_ptr<DiagnosticLogStore>(make(Options{}));
    return *store;
}

std::shared_ptr<DiagnosticLogStore> DiagnosticLogStore::startUp(std::optional<DiagnosticLogMigration> migration) {
    auto store = shared();
    store->migrate(std::move(migration));
    return store;
}

fs::path DiagnosticLogStore::defaultDirectory() {
    fs::path caches;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
        caches = xdg;
    } else if (const auto home = homeFolder()) {
        caches = *home / ".cache";
    } else {
        return {};
    }
    return caches / ApplicationBundle::main().identifier().value_or("com.tindle.Orrery") / "Orrery" / "Logs";
}

// ---------------------------------------------------------------------------------------
// The switch

bool DiagnosticLogStore::isEnabled() const {
    std::lock_guard lock(stateMutex_);
    return enabled_;
}

std::optional<Timestamp> DiagnosticLogStore::enabledAt() const {
    std::lock_guard lock(stateMutex_);
    return enabledAt_;
}

std::optional<FileError> DiagnosticLogStore::setEnabled(bool enabled) {
    // Memory changes under the state lock; the user defaults are written after it is let
    // go, since they sync to disk and append() must never wait for that.
    std::lock_guard persisting(switchMutex_);
    const bool stored = defaults_->contains(enabledKey);  // may wait for a save elsewhere
    std::optional<Timestamp> at;
    bool was = false;
    std::optional<Timestamp> wasAt;
    {
        std::lock_guard lock(stateMutex_);
        if (enabled == enabled_ && stored) return std::nullopt;
        was = enabled_;
        wasAt = enabledAt_;
        enabled_ = enabled;
        enabledAt_ = enabled ? std::optional(clock_->now()) : std::nullopt;
        at = enabledAt_;
        if (!enabled) {
            // Queued after every accepted line (and after their write, which is queued
            // while this lock is held), so those lines reach the file before it closes.
            queue_.async([this] { closeOpenFileIgnoringFailures(true); });
        }
    }
    std::vector<UserDefaults::Change> changes;
    changes.emplace_back(enabledKey, RavuzUzov::Json::Value(enabled));
    if (at) {
        changes.emplace_back(enabledAtKey, RavuzUzov::Json::Value(at->secondsSinceReference));
    } else {
        changes.emplace_back(enabledAtKey, std::nullopt);
    }
    std::optional<FileError> unsaved = defaults_->commit(std::move(changes));
    if (!unsaved) return std::nullopt;
    // Not kept: the switch goes back to what the next launch will read.
    std::lock_guard lock(stateMutex_);
    enabled_ = was;
    enabledAt_ = wasAt;
    if (!was) queue_.async([this] { closeOpenFileIgnoringFailures(true); });
    return unsaved;
}

std::int64_t DiagnosticLogStore::pendingBytes() const {
    std::lock_guard lock(stateMutex_);
    return pendingBytes_;
}

std::int64_t DiagnosticLogStore::droppedRecords() const {
    std::lock_guard lock(stateMutex_);
    return droppedRecords_;
}

// ---------------------------------------------------------------------------------------
// Lines

std::optional<Timestamp> DiagnosticLogStore::parseTimestamp(std::string_view text) {
    const auto time = LogTimeFormat::parse(text);
    if (!time) return std::nullopt;
    return LogTimeFormat::toTimestamp(*time);
}

void DiagnosticLogStore::append(LogLevel level, std::string_view category, std::string_view message) {
    {
        std::lock_guard lock(stateMutex_);
        if (!configured_ || !enabled_) return;
    }
    try {
        const LogTime time = LogTimeFormat::fromTimestamp(clock_->now());
        // Each thread builds its lines in a buffer of its own, which keeps its capacity.
        thread_local std::string built;
        built.clear();
        LogLineFormat::appendLine(built, level, category, time, message);
        Segment segment{};
        char timeText[LogTimeFormat::textLength];
        LogTimeFormat::write(time, timeText);
        std::copy_n(timeText, LogTimeFormat::dayLength, segment.day.begin());
        segment.size = built.size();
        const auto size = static_cast<std::int64_t>(built.size());

        std::lock_guard lock(stateMutex_);
        if (!configured_ || !enabled_) return;
        if (pendingBytes_ + size > pendingByteLimit) {
            ++droppedRecords_;
            return;
        }
        pendingBytes_ += size;
        pendingData_ += built;
        if (!pendingSegments_.empty() && pendingSegments_.back().day == segment.day) {
            pendingSegments_.back().size += segment.size;
        } else {
            pendingSegments_.push_back(segment);
        }
        // One write task covers every line that arrives before it runs; it is queued
        // under this lock, so lines and the store's other work keep their order.
        if (!drainQueued_) {
            drainQueued_ = true;
            queue_.async([this] { drain(); });
        }
    } catch (...) {
        // Logging never fails its caller; a line that cannot even be built is lost.
    }
}

void DiagnosticLogStore::drain() {
    {
        std::lock_guard lock(stateMutex_);
        writing_.swap(pendingData_);
        writingSegments_.swap(pendingSegments_);
        drainQueued_ = false;
    }
    std::size_t offset = 0;
    for (const auto& segment : writingSegments_) {
        try {
            writeToDayFile(std::string(segment.day.data(), segment.day.size()), writing_.data() + offset, segment.size);
        } catch (const FileError& error) {
            recordProblem(error);  // these lines are lost; the next ones try again
        } catch (...) {
            recordProblem(FileError::writeUnknown());
        }
        offset += segment.size;
        std::lock_guard lock(stateMutex_);
        pendingBytes_ -= static_cast<std::int64_t>(segment.size);
    }
    writing_.clear();
    writingSegments_.clear();
}

void DiagnosticLogStore::writeToDayFile(const std::string& day, const char* bytes, std::size_t size) {
    if (!openLog_ || openLog_->day != day) {
        closeOpenFile();
        maintenance();  // expired files go whenever a new day file opens
        requireOwnFolder();
        const auto path = directory_ / ("orrery-" + day + ".log");
        // The path is opened without following a symbolic link, and what was opened is
        // checked, so nothing can swap the file between a check and the open.
        // Read too: the last byte of an existing file is looked at.
        constexpr int flags = O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
        bool created = true;
        int fd = files_->open(path, flags | O_CREAT | O_EXCL, 0600);
        if (fd < 0 && errno == EEXIST) {
            created = false;
            fd = files_->open(path, flags, 0);
        }
        if (fd < 0) {
            // A symbolic link (ELOOP), a folder (EISDIR) or a pipe without reader (ENXIO)
            // under the day file's name.
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO) throw FileError::writeInvalidFileName();
            throwErrno();
        }
        // Only a plain file of our own with no other name is written: one planted by
        // another user, or linked to a file elsewhere, could be read by them or carry the
        // lines somewhere else.
        struct stat info {};
        if (files_->status(fd, info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_nlink != 1) {
            files_->close(fd);
            throw FileError::writeInvalidFileName();
        }
        if (created) {
            files_->setMode(fd, 0600);  // whatever the umask says
            // The new name reaches storage with its folder: without this, a power cut could
            // take the whole day file with it however often its lines were synced.
            if (files_->syncFolder(directory_) != 0) {
                const int saved = errno;
                files_->close(fd);
                throw FileError::fromErrno(saved);
            }
        }
        openLog_ = OpenLog{day, fd};
        // A file that ends inside a line (the process stopped in the middle of a write)
        // gets a line feed first, so the next entry starts a line of its own.
        char last = '\n';
        if (info.st_size > 0 && files_->readAt(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') {
            writeLines(fd, "\n", 1);
        }
    }
    writeLines(openLog_->fd, bytes, size);
    issue_.reset();
}

void DiagnosticLogStore::writeLines(int fd, const char* bytes, std::size_t size) {
    // A write that stops half-way (a full disk) must not leave half a line for the next
    // entry to join: the file is cut back to where this write began.
    // The file is opened for appending and written by this queue alone, so its size is
    // where the write begins.
    struct stat info {};
    if (files_->status(fd, info) != 0) throwErrno();
    try {
        writeAll(*files_, fd, bytes, size);
    } catch (...) {
        (void)files_->truncate(fd, info.st_size);
        throw;
    }
}

void DiagnosticLogStore::closeOpenFile() {
    if (!openLog_) return;
    const int fd = openLog_->fd;
    openLog_.reset();
    const bool synced = files_->sync(fd) == 0;
    const int saved = errno;
    files_->close(fd);
    if (!synced) throw FileError::fromErrno(saved);
}

void DiagnosticLogStore::closeOpenFileIgnoringFailures(bool forceToStorage) {
    if (!openLog_) return;
    if (forceToStorage) files_->sync(openLog_->fd);
    files_->close(openLog_->fd);
    openLog_.reset();
}

void DiagnosticLogStore::forceOpenFile() {
    if (openLog_ && files_->sync(openLog_->fd) != 0) throwErrno();
}

void DiagnosticLogStore::recordProblem(const FileError& error) {
    issue_ = "Could not save or read diagnostic logs: " + error.domain + " (" + std::to_string(error.code) + ").";
    closeOpenFileIgnoringFailures(false);
}

// ---------------------------------------------------------------------------------------
// Day files

// The log folder must be a folder of this user: one that another local user made first
// (in a shared place, say) would let them read the day files or plant their own.
void DiagnosticLogStore::requireOwnFolder() const {
    struct stat info {};
    if (files_->status(directory_, info) != 0) throwErrno();
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) throw FileError::writeInvalidFileName();
}

bool DiagnosticLogStore::isManagedFileName(std::string_view name) { return !dayOfFileName(name).empty(); }

std::string DiagnosticLogStore::dayOfFileName(std::string_view name) {
    constexpr std::string_view extension = ".log";
    if (name.size() < extension.size() || name.substr(name.size() - extension.size()) != extension) return {};
    const auto stem = name.substr(0, name.size() - extension.size());
    if (RavuzUzov::containsNonIdentifierCharacter(stem)) return {};
    // Prefix (at least one character), "-", date, optionally "-" and four digits.
    const auto dateBefore = [&](std::size_t end) -> std::optional<std::size_t> {
        if (end < 12) return std::nullopt;
        const auto at = end - 10;
        if (stem[at - 1] != '-' || !isDateAt(stem, at)) return std::nullopt;
        return at;
    };
    std::optional<std::size_t> at;
    if (stem.size() >= 5 && stem[stem.size() - 5] == '-' && std::all_of(stem.end() - 4, stem.end(), isAsciiDigit)) {
        at = dateBefore(stem.size() - 5);
    }
    if (!at) at = dateBefore(stem.size());
    if (!at) return {};
    return std::string(stem.substr(*at, 10));
}

std::vector<DiagnosticLogStore::ManagedFile> DiagnosticLogStore::listManaged() const {
    std::vector<std::string> names;
    if (files_->list(directory_, names) != 0) {
        if (errno == ENOENT) return {};
        throwErrno();
    }
    std::vector<ManagedFile> managed;
    for (auto& name : names) {
        auto day = dayOfFileName(name);
        if (day.empty()) continue;
        struct stat info {};
        if (files_->linkStatus(directory_ / name, info) != 0) {
            if (errno == ENOENT) continue;  // gone meanwhile
            throwErrno();
        }
        if (!S_ISREG(info.st_mode)) continue;  // folders, links, pipes are not ours
        managed.push_back({std::move(name), std::move(day), static_cast<std::int64_t>(info.st_size)});
    }
    std::sort(managed.begin(), managed.end(), [](const ManagedFile& a, const ManagedFile& b) {
        return a.day != b.day ? a.day < b.day : a.name < b.name;
    });
    return managed;
}

void DiagnosticLogStore::maintenance() {
    const auto now = clock_->now();
    const auto today = dayText(now);
    if (openLog_ && openLog_->day != today) closeOpenFile();
    const auto cutoff = dayText(now.advanced(-kRetentionSeconds));
    for (const auto& file : listManaged()) {
        if (file.day >= cutoff) continue;
        if (files_->unlink(directory_ / file.name) != 0 && errno != ENOENT) throwErrno();
    }
}

// ---------------------------------------------------------------------------------------
// Waiting operations

void DiagnosticLogStore::migrate(std::optional<DiagnosticLogMigration> migration) {
    queue_.sync([&] {
        try {
            closeOpenFile();
            if (directory_.empty()) throw FileError::noSuchFile();  // no home folder to keep logs in
            createPrivateFolders(*files_, directory_);
            requireOwnFolder();
            if (migration) importMigration(*migration);
            {
                std::lock_guard lock(stateMutex_);
                configured_ = true;
            }
            maintenance();
        } catch (const FileError& error) {
            recordProblem(error);
            return;
        }
        if (timer_) queue_.cancelTimer(*timer_);
        const auto interval = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(maintenanceInterval_));
        timer_ = queue_.scheduleRepeating<DiagnosticLogStore>(weak_from_this(), interval, [](DiagnosticLogStore& store) {
            try {
                store.maintenance();
            } catch (const FileError& error) {
                store.recordProblem(error);
            }
        });
        issue_.reset();
    });
}

void DiagnosticLogStore::importMigration(const DiagnosticLogMigration& migration) {
    struct stat info {};
    const bool exists = files_->status(migration.directory, info) == 0;
    if (exists && normalised(migration.directory) != normalised(directory_)) {
        std::vector<std::string> names;
        if (files_->list(migration.directory, names) != 0) throwErrno();
        bool moved = false;

        for (const auto& name : names) {
            if (!name.starts_with(migration.filePrefix)) continue;
            // The extension is exactly "log" ("x.log", not ".log" alone or "x.LOG").
            const auto dot = name.rfind('.');
            if (dot == std::string::npos || dot == 0 || name.substr(dot + 1) != "log") continue;
            const auto source = migration.directory / name;
            struct stat entry {};
            if (files_->linkStatus(source, entry) != 0) throwErrno();
            if (!S_ISREG(entry.st_mode)) continue;

            auto target = directory_ / name;
            struct stat existing {};
            if (files_->linkStatus(target, existing) == 0) {
                if (S_ISREG(existing.st_mode) && sameContents(*files_, source, target)) {
                    if (files_->unlink(source) != 0) throwErrno();
                    continue;
                }
                // The day comes from the name as the managed-file pattern reads it; a name
                // without one gives a target that no pattern manages.
                target = directory_ / ("legacy-" + newUuidText() + "-" + dayOfFileName(name) + ".log");
            }
            moveFile(*files_, source, target);
            moved = true;
        }
        // The moves reach storage with both folders.
        if (moved && (files_->syncFolder(directory_) != 0 || files_->syncFolder(migration.directory) != 0)) throwErrno();
    }

    std::lock_guard persisting(switchMutex_);
    if (defaults_->contains(enabledKey)) return;
    const auto older = defaults_->boolValue(migration.enabledKey);
    if (!older) return;
    const double seconds = defaults_->doubleValue(migration.enabledAtKey).value_or(0);
    {
        std::lock_guard lock(stateMutex_);
        enabled_ = *older;
        enabledAt_ = enabledAtFrom(*older, seconds);
    }
    defaults_->setBool(enabledKey, *older);
    if (*older && seconds > 0) {
        defaults_->setDouble(enabledAtKey, seconds);
    } else {
        defaults_->remove(enabledAtKey);
    }
}

void DiagnosticLogStore::flush() {
    queue_.sync([this] {
        try {
            forceOpenFile();
        } catch (const FileError& error) {
            recordProblem(error);
        }
    });
}

void DiagnosticLogStore::runMaintenance() {
    queue_.sync([this] {
        try {
            maintenance();
        } catch (const FileError& error) {
            recordProblem(error);
        }
    });
}

std::vector<fs::path> DiagnosticLogStore::logFiles() {
    return queue_.sync([this] {
        forceOpenFile();
        std::vector<fs::path> paths;
        for (const auto& file : listManaged()) paths.push_back(directory_ / file.name);
        return paths;
    });
}

void DiagnosticLogStore::stop() {
    queue_.sync([this] {
        if (timer_) queue_.cancelTimer(*timer_);
        timer_.reset();
        closeOpenFileIgnoringFailures(true);
        std::lock_guard lock(stateMutex_);
        configured_ = false;
    });
}

// ---------------------------------------------------------------------------------------
// Status, export and deletion

void DiagnosticLogStore::status(std::function<void(DiagnosticLogStatus)> completion) {
    queue_.async([self = shared_from_this(), completion = std::move(completion)] {
        try {
            self->maintenance();
        } catch (const FileError& error) {
            self->recordProblem(error);
        }
        DiagnosticLogStatus status;
        try {
            for (const auto& file : self->listManaged()) {
                status.byteCount += file.size;
                ++status.fileCount;
            }
        } catch (const FileError&) {
            status.byteCount = status.fileCount = 0;
        }
        {
            std::lock_guard lock(self->stateMutex_);
            status.isEnabled = self->enabled_;
            status.enabledAt = self->enabledAt_;
            if (self->issue_) {
                status.issue = self->issue_;
            } else if (self->droppedRecords_ > 0) {
                status.issue = skippedLinesText;
            }
        }
        completion(std::move(status));
    });
}

void DiagnosticLogStore::copyLogs(fs::path destination, std::optional<Timestamp> start, Timestamp end,
                                  std::function<void(CopyResult)> completion) {
    queue_.async([self = shared_from_this(), destination = std::move(destination), start, end,
                  completion = std::move(completion)] {
        CopyResult result;
        try {
            self->forceOpenFile();
            self->maintenance();
            createPrivateFolders(*self->files_, destination);
            const auto upper = dayText(end.advanced(86'400));
            const auto lower = start ? std::optional(dayText(start->advanced(-86'400))) : std::nullopt;
            std::vector<fs::path> copies;
            for (const auto& file : self->listManaged()) {
                if (file.day > upper || (lower && file.day < *lower)) continue;
                const auto target = destination / file.name;
                // The copy keeps the day file's modification time, by which a selection
                // knows which files cannot hold lines of its span.
                copyFile(*self->files_, self->directory_ / file.name, target, 0600, true);
                copies.push_back(target);
            }
            result = std::move(copies);
        } catch (const FileError& error) {
            result = error;
        }
        completion(std::move(result));
    });
}

void DiagnosticLogStore::deleteAll(std::function<void(std::optional<FileError>)> completion) {
    queue_.async([self = shared_from_this(), completion = std::move(completion)] {
        std::optional<FileError> failure;
        try {
            self->closeOpenFile();
            for (const auto& file : self->listManaged()) {
                if (self->files_->unlink(self->directory_ / file.name) != 0) throwErrno();
            }
            self->issue_.reset();
            std::lock_guard lock(self->stateMutex_);
            self->droppedRecords_ = 0;
        } catch (const FileError& error) {
            failure = error;
        }
        completion(std::move(failure));
    });
}

}  // namespace OrreryCore
