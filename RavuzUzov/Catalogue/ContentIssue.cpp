#include "RavuzUzov/Catalogue/ContentIssue.h"

#include <array>

namespace RavuzUzov {

namespace {
constexpr Json::EnumEntry<ContentIssue::Severity> kSeverityNames[] = {
    {ContentIssue::Severity::error, "error"},
    {ContentIssue::Severity::plannedAsset, "plannedAsset"},
};

bool isIdentifierCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}
}  // namespace

std::span<const Json::EnumEntry<ContentIssue::Severity>> rawValues(ContentIssue::Severity) { return kSeverityNames; }

bool ContentValidation::isValidIdentifier(std::string_view text) {
    if (text.empty() || text.size() > 128) return false;
    // Every byte of a non-ASCII scalar is 0x80 or above, so a byte-wise test refuses
    // exactly the texts holding a scalar outside the 65 allowed characters.
    for (const char c : text) {
        if (!isIdentifierCharacter(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

void checkIdentifiers(std::span<const std::string> ids, std::string_view kind, std::vector<ContentIssue>& into) {
    for (const auto& id : ids) {
        if (!ContentValidation::isValidIdentifier(id)) {
            into.push_back(ContentIssue::error("Invalid " + std::string(kind) + " ID."));
            break;
        }
    }
    const std::set<std::string_view> distinct(ids.begin(), ids.end());
    if (distinct.size() != ids.size()) {
        into.push_back(ContentIssue::error("Duplicate " + std::string(kind) + " ID."));
    }
}

const std::set<std::string>& garageBodyNames() {
    static const std::set<std::string> names{"balanced", "speed", "handling", "rugged"};
    return names;
}

const std::set<std::string>& garageVehicleIDs() {
    static const std::set<std::string> ids = [] {
        std::set<std::string> out;
        for (const std::string_view prefix : {"", "pro-", "legend-"}) {
            for (const auto& body : garageBodyNames()) out.insert(std::string(prefix) + body);
        }
        return out;
    }();
    return ids;
}

}  // namespace RavuzUzov
