/*
 * Defines which catalogue identifiers are well formed and checks whole lists of them. Findings are
 * appended to the caller's vector instead of thrown, so several checks can collect into one list.
 */
#include "RavuzUzov/Catalogue/ContentIssue.h"

#include <set>

#include "RavuzUzov/Base/IdentifierCharacters.h"
#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

namespace {
constexpr Json::EnumEntry<ContentIssue::Severity> kSeverityNames[] = {
    {ContentIssue::Severity::error, "error"},
    {ContentIssue::Severity::plannedAsset, "plannedAsset"},
};
}  // namespace

std::span<const Json::EnumEntry<ContentIssue::Severity>> rawValues(ContentIssue::Severity) { return kSeverityNames; }

bool ContentValidation::isValidIdentifier(std::string_view text) {
    return !text.empty() && text.size() <= 128 && !containsNonIdentifierCharacter(text);
}

void checkIdentifiers(std::span<const std::string> ids, std::string_view kind, std::vector<ContentIssue>& into) {
    for (const auto& id : ids) {
        if (!ContentValidation::isValidIdentifier(id)) {
            into.push_back(ContentIssue::error("Invalid " + std::string(kind) + " ID."));
            break;
        }
    }
    // The set holds views into the given strings, so nothing is copied. It is smaller than the
    // list exactly when an ID repeats: "a", "a", "b" gives 2 against 3. An empty list adds no
    // finding.
    const std::set<std::string_view> distinct(ids.begin(), ids.end());
    if (distinct.size() != ids.size()) {
        into.push_back(ContentIssue::error("Duplicate " + std::string(kind) + " ID."));
    }
}

}  // namespace RavuzUzov
