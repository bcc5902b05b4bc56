#pragma once
// What every catalogue validator shares: one finding, the identifier rule and the check of
// an identifier list. The fixed sets of vehicle IDs are the economy's (VehicleDefinition.h).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

// One finding of a validator: a complete English sentence and how serious it is.
struct ContentIssue {
    enum class Severity { error, plannedAsset };

    Severity severity = Severity::error;
    std::string message;

    static ContentIssue error(std::string message) { return {Severity::error, std::move(message)}; }

    friend bool operator==(const ContentIssue&, const ContentIssue&) = default;
};

// Raw strings of the severities, for display.
std::span<const Json::EnumEntry<ContentIssue::Severity>> rawValues(ContentIssue::Severity);

namespace ContentValidation {
// Catalogue identifiers: 1 to 128 UTF-8 bytes of ASCII letters, digits, ".", "_" and "-".
// The race records have a rule of their own; the two are deliberately separate.
bool isValidIdentifier(std::string_view text);
}  // namespace ContentValidation

// Appends "Invalid <kind> ID." at the first bad identifier (once per list) and then
// "Duplicate <kind> ID." when the list repeats an ID.
void checkIdentifiers(std::span<const std::string> ids, std::string_view kind, std::vector<ContentIssue>& into);

}  // namespace RavuzUzov
