/*
 * Finds the home folder from $HOME if that is absolute, else from the password database entry of
 * the effective user. The overload without arguments only reads the environment and hands the
 * value on.
 */
#include "OrreryCore/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace OrreryCore {

namespace {

std::optional<std::filesystem::path> passwordDatabaseHome() {
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no suggestion. The buffer then starts at 4096 bytes and doubles
    // on ERANGE, at most eight times, up to 1 MiB.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 4096);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int error = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') return std::nullopt;
        // pw_dir points into buffer, so the path is copied out before the buffer goes.
        return std::filesystem::path(found->pw_dir);
    }
}

}  // namespace

std::optional<std::filesystem::path> homeFolder(std::optional<std::string_view> homeVariable) {
    if (homeVariable && homeVariable->starts_with('/')) return std::filesystem::path(*homeVariable);
    return passwordDatabaseHome();
}

std::optional<std::filesystem::path> homeFolder() {
    const char* home = std::getenv("HOME");
    return homeFolder(home ? std::optional<std::string_view>(home) : std::nullopt);
}

}  // namespace OrreryCore
