#pragma once
// Dotted app versions of one to three numeric parts ("2", "2.4", "2.4.1"), read as
// major, minor and patch and compared part by part. The back end sends the production
// and minimum versions; the running version comes from the application itself.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrreryCore::VersionNumber {

using Components = std::array<std::int64_t, 3>;

// The three parts, missing ones as zero; none when the text is not a version. The text
// is read as it stands: surrounding blanks make it no version.
std::optional<Components> components(std::string_view text);

// Whether the running version is newer than production. Nothing in production makes
// every version a pre-release; an unreadable version on either side gives no answer.
std::optional<bool> isPrerelease(std::string_view appVersion, const std::optional<std::string>& productionVersion);

// Whether the running version is older than the lowest supported one. No minimum means
// not deprecated; an unreadable version on either side gives no answer.
std::optional<bool> isDeprecated(std::string_view appVersion, const std::optional<std::string>& minimumVersion);

}  // namespace OrreryCore::VersionNumber
