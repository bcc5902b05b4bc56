#pragma once
// The cloud records' vocabulary as plain functions: the record names of revisions and heads,
// and the reader versions a payload needs. Nothing here fails, logs or touches a server.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage::CloudFormat {

// Record names: the prefix followed by the upper-case UUID text (45 and 41 characters).
inline constexpr std::string_view revisionRecordPrefix = "revision-";
inline constexpr std::string_view headRecordPrefix = "head-";

std::string recordName(std::string_view prefix, const RavuzUzov::Uuid& id);
std::string revisionRecordName(const RavuzUzov::Uuid& revisionID);
std::string headRecordName(const RavuzUzov::Uuid& profileID);

// The UUID after an exact, case-sensitive prefix; the rest must be a UUID text alone
// (either letter case). Anything else gives none.
std::optional<RavuzUzov::Uuid> recordID(std::string_view name, std::string_view prefix);
std::optional<RavuzUzov::Uuid> revisionID(std::string_view recordName);
std::optional<RavuzUzov::Uuid> profileID(std::string_view recordName);

// Reader versions, each naming the feature that first needs it.
inline constexpr std::int64_t cosmeticDepthVersion = 9;  // body kits, rims, helmets, outfits
inline constexpr std::int64_t legendDepthVersion = 8;    // legend vehicles
inline constexpr std::int64_t proDepthVersion = 7;       // pro vehicles
inline constexpr std::int64_t albumDepthVersion = 6;     // the album, stickers, the race camera
inline constexpr std::int64_t looksDepthVersion = 5;     // owned cosmetics, shine and looks
inline constexpr std::int64_t itemsDepthVersion = 4;     // race items
inline constexpr std::int64_t upgradeDepthVersion = 3;   // upgrade levels above 3
// The highest reader version this build reads.
inline constexpr std::int64_t builtReaderVersion = cosmeticDepthVersion;

// The reader version this build reads: `builtReaderVersion`, unless a test holds a
// `ScopedReaderVersion` on the calling thread. The racer-file reader and the cloud code
// compare against this one value.
std::int64_t supportedReaderVersion();

// For tests: while it lives, `supportedReaderVersion()` on this thread gives `version`.
// Guards nest; each restores what it found.
class ScopedReaderVersion {
public:
    explicit ScopedReaderVersion(std::int64_t version);
    ~ScopedReaderVersion();
    ScopedReaderVersion(const ScopedReaderVersion&) = delete;
    ScopedReaderVersion& operator=(const ScopedReaderVersion&) = delete;

private:
    std::optional<std::int64_t> previous_;
};

// 1 below profile schema 4, else 2: the version of a payload that is not looked at.
std::int64_t minimumReaderVersion(std::int64_t schemaVersion);
// The lowest reader version that reads the payload, 1 to 9. Below schema 4 the payload is
// not read (1); a payload that cannot be decoded needs the newest reader (9). Never throws
// and reads nothing past the given bytes.
std::int64_t minimumReaderVersion(std::int64_t schemaVersion, std::span<const std::uint8_t> payload);

}  // namespace RacerStorage::CloudFormat
