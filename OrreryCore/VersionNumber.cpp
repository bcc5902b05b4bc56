/*
 * Turns dotted version texts into three integers and compares those, so 2.10 ranks above 2.9. Both
 * questions read the running version first and give no answer when that fails, even if the server
 * sent nothing.
 */
#include "OrreryCore/VersionNumber.h"

#include "RavuzUzov/Base/Text.h"

namespace OrreryCore::VersionNumber {

namespace {

constexpr std::size_t maxPieces = 3;
constexpr std::size_t maxDigits = 9;  // keeps every part below one billion

std::optional<std::int64_t> piece(std::string_view text) {
    // The length limit also rules out overflow in the loop below; leading zeros count towards it.
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Only the versions that come from the back end are trimmed; an absent or blank one is
// reported as "no version given" through the empty optional of the outer layer.
std::optional<std::string_view> trimmedServerVersion(const std::optional<std::string>& version) {
    if (!version) return std::nullopt;
    auto trimmed = RavuzUzov::Text::trimmingWhitespaceAndNewlines(*version);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

}  // namespace

std::optional<Components> components(std::string_view text) {
    Components parts{0, 0, 0};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (count == maxPieces) return std::nullopt;
        const auto value = piece(part);
        if (!value) return std::nullopt;
        parts[count++] = *value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

std::optional<bool> isPrerelease(std::string_view appVersion, const std::optional<std::string>& productionVersion) {
    const auto app = components(appVersion);
    if (!app) return std::nullopt;
    const auto production = trimmedServerVersion(productionVersion);
    if (!production) return true;
    const auto released = components(*production);
    if (!released) return std::nullopt;
    // Arrays compare from the first element on. Equal versions are no pre-release, and "1.2"
    // equals "1.2.0".
    return *released < *app;
}

std::optional<bool> isDeprecated(std::string_view appVersion, const std::optional<std::string>& minimumVersion) {
    const auto app = components(appVersion);
    if (!app) return std::nullopt;
    const auto minimum = trimmedServerVersion(minimumVersion);
    if (!minimum) return false;
    const auto lowest = components(*minimum);
    if (!lowest) return std::nullopt;
    // Strictly older: running exactly the minimum version is still supported.
    return *app < *lowest;
}

}  // namespace OrreryCore::VersionNumber
