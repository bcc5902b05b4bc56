#pragma once
// The family's own back end. The maker's back end is not part of this project, so the shipped
// dictionary names no host and the services stay off. A family or an installer that runs a
// compatible back end names it in one owner-only file, $XDG_CONFIG_HOME/<bundle identifier>/
// Service.json, with keys of the information dictionary: its values replace the dictionary's,
// and the configuration check then runs over the result as always.
//
// The file is refused, and the services stay off, when it is a link or not a regular file,
// belongs to another user, or others may read or write it; when it is not a JSON object of
// texts under keys the dictionary has; or when a host it names ("RacerAPIHost",
// "OrreryProductionHost", "OrreryStagingHost") is no bare host name (https://<host>, no user,
// port or path) or is this computer (a loopback name or address), which only the test harness
// may name.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "OrreryCore/SafeLoggable.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerServices {

struct ServiceFile {
    enum class Outcome { absent, applied, refused };
    struct Result {
        Outcome outcome = Outcome::absent;
        // The dictionary to check: the given one, with the file's values when applied.
        RavuzUzov::Json::Value dictionary;
        // Why the file was refused.
        std::string reason;
    };

    static constexpr const char* fileName = "Service.json";
    static constexpr std::uintmax_t sizeLimit = 64 * 1024;

    // <config folder>/<bundle identifier>/Service.json.
    static std::filesystem::path path(const std::filesystem::path& configFolder, const std::string& bundleIdentifier);
    // Reads the file at `file` over the dictionary `info`; `underTests` lets it name loopback.
    static Result apply(const RavuzUzov::Json::Value& info, const std::filesystem::path& file, bool underTests);
    // A loopback name or address: "localhost" (or below it), 127.0.0.0/8, ::1.
    static bool isLoopback(const std::string& host);

    // A refused file, as the account hook throws it. Its log text names the file and the
    // reason (never a value the file holds); its message also gives the file's place.
    class Refused final : public std::runtime_error, public OrreryCore::SafeLoggable {
    public:
        Refused(const std::filesystem::path& file, std::string reason);
        std::string safeDescription() const override;

    private:
        std::string reason_;
    };
};

}  // namespace RacerServices
