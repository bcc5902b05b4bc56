#include "OrreryCore/UserDefaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "OrreryCore/ApplicationBundle.h"
#include "RavuzUzov/Base/Json.h"
#include "OrreryCore/HomeFolder.h"
#include "OrreryCore/PosixFiles.h"

namespace OrreryCore {

namespace fs = std::filesystem;
using RavuzUzov::Json::Value;

UserDefaults::UserDefaults() = default;

UserDefaults::UserDefaults(fs::path path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    try {
        auto parsed = RavuzUzov::Json::parse(text.str());
        if (parsed.is_object()) values_ = std::move(parsed);
    } catch (const std::exception&) {
        // A damaged file reads as empty; the next change writes a sound one.
    }
}

std::shared_ptr<UserDefaults> UserDefaults::standard() {
    static const auto defaults = std::make_shared<UserDefaults>(standardPath());
    return defaults;
}

fs::path UserDefaults::configFolder() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
    if (const auto home = homeFolder()) return *home / ".config";
    return {};
}

fs::path UserDefaults::standardPath() {
    const auto folder = configFolder();
    if (folder.empty()) return {};
    return folder / ApplicationBundle::main().identifier().value_or("com.tindle.Orrery") / "UserDefaults.json";
}

bool UserDefaults::contains(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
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
    if (!std::isfinite(value)) return;
    store(key, Value(value));
}

void UserDefaults::setString(std::string_view key, std::string_view value) { store(key, Value(std::string(value))); }

void UserDefaults::setValue(std::string_view key, Value value) { store(key, std::move(value)); }

void UserDefaults::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (values_.erase(std::string(key)) > 0) save();
}

void UserDefaults::store(std::string_view key, Value value) {
    // The same writing the file does, tried before anything is kept.
    try {
        (void)Value(std::string(key)).dump();
        (void)value.dump();
    } catch (const std::exception&) {
        throw FileError::writeInapplicableStringEncoding();
    }
    std::lock_guard lock(mutex_);
    values_[std::string(key)] = std::move(value);
    save();
}

void UserDefaults::save() const {
    if (path_.empty()) return;
    // Settings are a convenience: a failed write keeps the values in memory for this run
    // and never fails the caller.
    const auto folder = path_.parent_path();
    try {
        // Every missing folder on the way (~/.config itself too) is owner-only.
        PosixFiles::createPrivateFolders(folder);
    } catch (const FileError&) {
        return;
    }
    std::string text;
    try {
        text = values_.dump(2);  // every stored text was checked when it was set
    } catch (const std::exception&) {
        return;
    }
    text += '\n';
    std::string temporary = (folder / (path_.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return;
    bool ok = ::fchmod(fd, 0600) == 0;
    const char* data = text.data();
    std::size_t left = text.size();
    while (ok && left > 0) {
        const auto written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temporary.c_str(), path_.c_str()) != 0) ::unlink(temporary.c_str());
}

}  // namespace OrreryCore
