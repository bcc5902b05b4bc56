/*
 * Lays the values of a user's service file over an information dictionary. apply opens the file,
 * checks its owner, mode and size on the open descriptor, reads it, and then checks each entry
 * before merging it. The outcome is absent, refused with a reason, or applied; in the first two
 * the caller gets the given dictionary back unchanged. Host keys must also pass the
 * configuration's host name test and isLoopback.
 */
#include "RacerServices/ServiceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <cctype>
#include <cerrno>
#include <string_view>
#include <utility>

#include "RacerServices/RacerServiceConfiguration.h"

namespace RacerServices {

using RavuzUzov::Json::Value;

namespace {

ServiceFile::Result refused(const Value& info, std::string reason) {
    return {ServiceFile::Outcome::refused, info, std::move(reason)};
}

// The keys whose values apply checks as host names.
bool isHostKey(std::string_view key) {
    return key == "RacerAPIHost" || key == "OrreryProductionHost" || key == "OrreryStagingHost";
}

}  // namespace

ServiceFile::Refused::Refused(const std::filesystem::path& file, std::string reason)
    : std::runtime_error("The service file " + file.string() + " is refused: " + reason + "."),
      reason_(std::move(reason)) {}

// Gives the file's name without the folder path that what() includes.
std::string ServiceFile::Refused::safeDescription() const {
    return std::string(fileName) + " refused: " + reason_;
}

std::filesystem::path ServiceFile::path(const std::filesystem::path& configFolder, const std::string& bundleIdentifier) {
    return configFolder / bundleIdentifier / fileName;
}

// Case, one trailing dot and IPv6 brackets are removed before comparing, so "LOCALHOST." and
// "[::1]" both count.
bool ServiceFile::isLoopback(const std::string& host) {
    std::string name = host;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!name.empty() && name.back() == '.') name.pop_back();
    if (name == "localhost" || name.ends_with(".localhost")) return true;
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, name.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, name.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

ServiceFile::Result ServiceFile::apply(const Value& info, const std::filesystem::path& file, bool underTests) {
    // Opened without following a link, then judged by what was opened.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    // No file is the normal case and not a refusal. ELOOP is what O_NOFOLLOW gives for a link, and
    // O_NONBLOCK keeps a pipe of that name from blocking the open.
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {Outcome::absent, info, {}};
        if (errno == ELOOP) return refused(info, "it is a link");
        return refused(info, "it cannot be read");
    }
    struct stat status {};
    std::string text;
    bool readable = ::fstat(fd, &status) == 0;
    // The content is read only if these conditions hold; the checks after closing repeat them to
    // pick the reason. Mode 0640 masked with 077 leaves 040 and is refused, 0600 leaves 0.
    if (readable && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0 &&
        static_cast<std::uintmax_t>(status.st_size) <= sizeLimit) {
        text.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        // A file that shrank while being read comes up short and counts as unreadable.
        readable = done == text.size();
    }
    ::close(fd);
    // Must come first, as status holds nothing useful when fstat failed.
    if (!readable) return refused(info, "it cannot be read");
    if (!S_ISREG(status.st_mode)) return refused(info, "it is not a regular file");
    if (status.st_uid != ::geteuid()) return refused(info, "it belongs to another user");
    if ((status.st_mode & 077) != 0) return refused(info, "others may read or change it");
    if (static_cast<std::uintmax_t>(status.st_size) > sizeLimit) return refused(info, "it is too large");

    Value values;
    try {
        values = RavuzUzov::Json::parse(text);
    } catch (const std::exception&) {
        return refused(info, "it is not JSON");
    }
    if (!values.is_object()) return refused(info, "it is not a JSON object");
    // Changes go into a copy, so a refusal halfway through the entries leaves no partial merge.
    Value dictionary = info.is_object() ? info : Value::object();
    for (const auto& [key, value] : values.items()) {
        // The file can replace existing keys but not add any.
        if (!dictionary.contains(key)) return refused(info, "it names the unknown key \"" + key + "\"");
        if (!value.is_string()) return refused(info, "its \"" + key + "\" is not a text");
        const std::string text = value.get<std::string>();
        // An empty host skips these tests; for RacerAPIHost the configuration later reports it as
        // missing.
        if (isHostKey(key) && !text.empty()) {
            if (!RacerServiceConfiguration::isHostName(text)) return refused(info, "its \"" + key + "\" is no host name");
            if (isLoopback(text) && !underTests) return refused(info, "its \"" + key + "\" names this computer");
        }
        dictionary[key] = text;
    }
    return {Outcome::applied, std::move(dictionary), {}};
}

}  // namespace RacerServices
