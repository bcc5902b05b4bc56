#pragma once
// Small per-user settings kept across launches: typed values under text keys, safe to use
// from any thread. The standard store is one JSON object in a file of our own,
// $XDG_CONFIG_HOME (or ~/.config) / <bundle identifier> / "UserDefaults.json", rewritten
// whole through a temporary file and a rename on every change, so a crash never leaves a
// half-written file behind: the new text is written in full to a temporary file in the
// same folder, synced, renamed over the old file, and the folder is synced so that the
// rename itself survives a power cut. The in-memory store serves tests.
//
// Reading is strict about kinds: boolValue answers only for a stored Boolean, doubleValue
// for a stored number, stringValue for a stored text; anything else reads as absent.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "OrreryCore/FileError.h"
#include "OrreryCore/FileSystem.h"
#include "RavuzUzov/Base/Json.h"

namespace OrreryCore {

class UserDefaults {
public:
    // The log a failed save is reported to (its category is "orrery." and this name).
    static constexpr const char* loggerName = "userDefaults";

    // In memory only.
    UserDefaults();
    // Backed by the file at `path` (read now when it exists; an unreadable or malformed
    // file starts empty and is replaced by the next change), through `files` (the real
    // file system when empty).
    explicit UserDefaults(std::filesystem::path path, std::shared_ptr<FileSystem> files = nullptr);

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The process-wide store in the XDG config folder, created on first use; in memory only
    // when there is no such folder.
    static std::shared_ptr<UserDefaults> standard();
    // $XDG_CONFIG_HOME when it is an absolute path, else .config in the home folder
    // (homeFolder); empty without a home folder.
    static std::filesystem::path configFolder();
    // Empty when configFolder() is.
    static std::filesystem::path standardPath();

    bool contains(std::string_view key) const;
    // Every stored key, in key order.
    std::vector<std::string> keys() const;
    std::optional<bool> boolValue(std::string_view key) const;
    std::optional<double> doubleValue(std::string_view key) const;
    std::optional<std::string> stringValue(std::string_view key) const;
    std::optional<RavuzUzov::Json::Value> value(std::string_view key) const;

    // Every setter throws FileError 517 (writeInapplicableStringEncoding) for a key or a
    // text anywhere in the value that is not valid UTF-8, and FileError 512 (writeUnknown)
    // for a value JSON text cannot hold (a non-finite number inside it), and stores
    // nothing: the file could not hold it, and keeping it would make every later save of
    // the run fail. A failed save never fails the caller: the values stay in memory for
    // this run, the next change tries again, and its cause is logged at error level.
    void setBool(std::string_view key, bool value);
    void setDouble(std::string_view key, double value);  // a non-finite value is not stored
    void setString(std::string_view key, std::string_view value);
    void setValue(std::string_view key, RavuzUzov::Json::Value value);
    void remove(std::string_view key);

    // One key's new value, or none to remove it.
    using Change = std::pair<std::string, std::optional<RavuzUzov::Json::Value>>;
    // For values that count only once they are on disk: makes every change in one save and
    // answers the cause when that save fails. A failed save changes nothing, in memory either
    // (the file is written back as it was, should its replacement have gone through), and is
    // logged as any other. Throws as the setters do for a key or a value the file cannot
    // hold, and stores nothing then. The in-memory store always succeeds.
    std::optional<FileError> commit(std::vector<Change> changes);

    // The path of the backing file; empty for the in-memory store.
    const std::filesystem::path& path() const { return path_; }

private:
    // Throws for a key or a value the file cannot hold.
    static void checkStorable(std::string_view key, const RavuzUzov::Json::Value& value);
    void store(std::string_view key, RavuzUzov::Json::Value value);
    // Holds mutex_. Writes `values` as the whole file; the cause of a failed save, which the
    // caller logs once it has let the lock go.
    std::optional<FileError> save(const RavuzUzov::Json::Value& values) const;
    static void logSaveFailure(const FileError& cause);

    std::shared_ptr<FileSystem> files_;
    mutable std::mutex mutex_;
    RavuzUzov::Json::Value values_ = RavuzUzov::Json::Value::object();
    std::filesystem::path path_;
};

}  // namespace OrreryCore
