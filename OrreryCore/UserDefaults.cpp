/*
 * Holds the settings as one JSON object in memory, guarded by a mutex, and mirrors that object to
 * a file. The file is read once, in the constructor; from then on the getters answer from memory
 * alone. The single-key setters change memory first and save second, so a failed write keeps the
 * new value, whereas commit() saves a changed copy and adopts it only once that save has
 * succeeded. Save errors are carried out of the locked block as optional values, so that they are
 * logged with the mutex free.
 */
#include "OrreryCore/UserDefaults.h"

#include <fcntl.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "OrreryCore/ApplicationBundle.h"
#include "OrreryCore/HomeFolder.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/PosixFiles.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/Utf8.h"

namespace OrreryCore {

namespace fs = std::filesystem;
using RavuzUzov::Json::Value;

UserDefaults::UserDefaults() : files_(FileSystem::posix()) {}

namespace {

// Whether every key and text inside the value is well-formed UTF-8.
bool holdsOnlyUtf8(const Value& value) {
    // Recurses through members and elements. For {"a": ["b", <bad text>]} the object case calls
    // the array case, which calls this line for each text, and the first false travels straight
    // back up. Numbers, booleans and null match no branch and count as valid.
    if (value.is_string()) return RavuzUzov::Utf8::isValid(value.get_ref<const std::string&>());
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (!RavuzUzov::Utf8::isValid(key) || !holdsOnlyUtf8(member)) return false;
        }
    }
    if (value.is_array()) {
        for (const auto& element : value) {
            if (!holdsOnlyUtf8(element)) return false;
        }
    }
    return true;
}

// The whole file, or nothing when it cannot be read.
std::optional<std::string> fileText(FileSystem& files, const fs::path& path) {
    const int fd = files.open(path, O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> text(std::in_place);
    try {
        char buffer[16384];
        for (;;) {
            // A count below the buffer size is taken as the end of the file. A file of 20000 bytes
            // gives 16384 and then 3616, which stops the loop; one of exactly 16384 bytes needs a
            // second, empty read.
            const auto n = PosixFiles::readUpTo(files, fd, buffer, sizeof buffer);
            text->append(buffer, n);
            if (n < sizeof buffer) break;
        }
    } catch (const FileError&) {
        // Drops what was read before the error, so that a cut-off text is never parsed. The
        // descriptor is still closed below, because the exception stops here.
        text.reset();
    }
    files.close(fd);
    return text;
}

}  // namespace

UserDefaults::UserDefaults(fs::path path, std::shared_ptr<FileSystem> files)
    : files_(files ? std::move(files) : FileSystem::posix()), path_(std::move(path)) {
    const auto text = fileText(*files_, path_);
    if (!text) return;
    try {
        auto parsed = RavuzUzov::Json::parse(*text);
        // Any other top-level kind, such as an array, is ignored and values_ stays the empty
        // object it was initialised with, since the rest of the class looks values up by key.
        if (parsed.is_object()) values_ = std::move(parsed);
    } catch (const std::exception&) {
        // A damaged file reads as empty; the next change writes a sound one.
    }
}

std::shared_ptr<UserDefaults> UserDefaults::standard() {
    // The path is worked out on the first call only, so a later change to the environment does not
    // move the store. Initialising a local static is thread-safe, and an empty path gives the
    // in-memory store.
    static const auto defaults = std::make_shared<UserDefaults>(standardPath());
    return defaults;
}

fs::path UserDefaults::configFolder() {
    // An empty or relative value is passed over: "config" falls through to the home folder, while
    // "/srv/config" is used as it is.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
    if (const auto home = homeFolder()) return *home / ".config";
    return {};
}

fs::path UserDefaults::standardPath() {
    const auto folder = configFolder();
    // Without this check the join below would give a relative path, and the settings would land in
    // whatever the working directory happens to be.
    if (folder.empty()) return {};
    return folder / ApplicationBundle::main().identifier().value_or("com.tindle.Orrery") / "UserDefaults.json";
}

bool UserDefaults::contains(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

std::vector<std::string> UserDefaults::keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_.items()) keys.push_back(key);
    return keys;
}

std::optional<bool> UserDefaults::boolValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

std::optional<double> UserDefaults::doubleValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

std::optional<std::string> UserDefaults::stringValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<Value> UserDefaults::value(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return *it;
}

void UserDefaults::setBool(std::string_view key, bool value) { store(key, Value(value)); }

void UserDefaults::setDouble(std::string_view key, double value) {
    // Returns before store(), so the caller gets no exception and a value already kept under the
    // key stays as it was.
    if (!std::isfinite(value)) return;
    store(key, Value(value));
}

void UserDefaults::setString(std::string_view key, std::string_view value) { store(key, Value(std::string(value))); }

void UserDefaults::setValue(std::string_view key, Value value) { store(key, std::move(value)); }

void UserDefaults::remove(std::string_view key) {
    std::optional<FileError> failure;
    {
        std::lock_guard lock(mutex_);
        // Removing an absent key leaves the file untouched. When a key was erased it stays erased
        // in memory, even if the save fails.
        if (values_.erase(std::string(key)) > 0) failure = save(values_);
    }
    if (failure) logSaveFailure(*failure);
}

// Reads no member state, so store() and commit() both call it before they take the lock; a throw
// therefore leaves memory and file unchanged.
void UserDefaults::checkStorable(std::string_view key, const Value& value) {
    if (!RavuzUzov::Utf8::isValid(key) || !holdsOnlyUtf8(value)) throw FileError::writeInapplicableStringEncoding();
    try {
        (void)RavuzUzov::Json::dump(value);  // the file's own writing, tried before anything is kept
    } catch (const RavuzUzov::Json::EncodeError&) {
        throw FileError::writeUnknown();
    }
}

void UserDefaults::store(std::string_view key, Value value) {
    checkStorable(key, value);
    std::optional<FileError> failure;
    {
        std::lock_guard lock(mutex_);
        // Inserts or replaces. Because the whole object is written each time, a value whose own
        // save failed reaches the file with the next save that works.
        values_[std::string(key)] = std::move(value);
        failure = save(values_);
    }
    if (failure) logSaveFailure(*failure);
}

std::optional<FileError> UserDefaults::commit(std::vector<Change> changes) {
    // Checks the whole batch before applying any of it: a bad third change also keeps the first
    // two out. Removals are not checked, as they put nothing into the file.
    for (const auto& [key, value] : changes) {
        if (value) checkStorable(key, *value);
    }
    std::optional<FileError> failure;
    {
        std::lock_guard lock(mutex_);
        Value next = values_;
        // Changes apply in the order given, so the last one for a repeated key wins: setting "a"
        // and then removing it leaves no "a".
        for (auto& [key, value] : changes) {
            if (value) {
                next[key] = std::move(*value);
            } else {
                next.erase(key);
            }
        }
        failure = save(next);
        if (!failure) {
            values_ = std::move(next);
        } else {
            // A failed folder sync comes after the rename: the file may hold the changes
            // already. Writing the kept values again puts it back (or fails as the first did).
            (void)save(values_);
        }
    }
    if (failure) logSaveFailure(*failure);
    return failure;
}

std::optional<FileError> UserDefaults::save(const Value& values) const {
    // No path counts as success, which is what lets commit() adopt its changes in the in-memory
    // store.
    if (path_.empty()) return std::nullopt;
    // Settings are a convenience: a failed write keeps the values in memory for this run
    // and never fails the caller; its cause goes to the log.
    const auto folder = path_.parent_path();
    std::string text;
    try {
        // Every missing folder on the way (~/.config itself too) is owner-only.
        PosixFiles::createPrivateFolders(*files_, folder);
        text = RavuzUzov::Json::dump(values);  // every stored value was tried when it was set
    } catch (const FileError& error) {
        return error;
    } catch (const std::exception&) {
        return FileError::writeUnknown();
    }
    text += '\n';
    // The temporary file sits beside its target because a rename cannot cross file systems. The
    // same string names the file in the rename and the unlink below.
    std::string temporary = (folder / (path_.filename().string() + ".XXXXXX")).string();
    const int fd = files_->createTemporary(temporary);
    // errno is read at once, before another call can overwrite it.
    if (fd < 0) return FileError::fromErrno(errno);
    std::optional<FileError> failure;
    if (files_->setMode(fd, 0600) != 0) failure = FileError::fromErrno(errno);
    try {
        if (!failure) PosixFiles::writeAll(*files_, fd, text.data(), text.size());
    } catch (const FileError& error) {
        failure = error;
    }
    // Must come before the rename; otherwise a power cut could leave the final name on data that
    // never reached storage.
    if (!failure && files_->sync(fd) != 0) failure = FileError::fromErrno(errno);
    // Closes whatever happened before, so the descriptor is not leaked, but reports its own error
    // only when no earlier step failed: the first cause is the one returned.
    if (files_->close(fd) != 0 && !failure) failure = FileError::fromErrno(errno);
    if (!failure && files_->rename(temporary, path_) != 0) failure = FileError::fromErrno(errno);
    if (failure) {
        // On this path the rename did not succeed, so the old settings file is still in place and
        // only the temporary one is removed.
        files_->unlink(temporary);
        return failure;
    }
    // The rename reaches storage only with its folder.
    if (files_->syncFolder(folder) != 0) return FileError::fromErrno(errno);
    return std::nullopt;
}

void UserDefaults::logSaveFailure(const FileError& cause) {
    // Logged once the lock is let go: the logger's diagnostic store reads the standard
    // defaults when it is first made.
    OrreryLogger(loggerName).error("The settings could not be saved; they are kept for this run.", cause);
}

}  // namespace OrreryCore
