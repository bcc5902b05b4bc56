/*
 * Keeps the process's edition in one function-local static shared by the setter, the reset and the
 * readers, and reaches an edition's shell model for support requests. The pending check asks the
 * test flag first, then the edition, and touches the model only when both allow it.
 */
#include "RacerUI/AppDelegate/RacerEdition.h"

#include <cstdlib>
#include <string_view>

#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

namespace {

std::optional<RavuzUzov::RacerTheme>& selector() {
    static std::optional<RavuzUzov::RacerTheme> edition;
    return edition;
}

}  // namespace

std::optional<RavuzUzov::RacerTheme> editionSelector() { return selector(); }

void setEditionSelector(RavuzUzov::RacerTheme edition) { selector() = edition; }

void clearEditionSelectorForTests() { selector().reset(); }

bool isRunningUnderTests() {
    // The lambda runs at the first call only, so changing the variable later has no effect; a
    // value such as "true" counts as not under tests.
    static const bool underTests = [] {
        const char* value = std::getenv("RACER_UNDER_TESTS");
        return value != nullptr && std::string_view(value) == "1";
    }();
    return underTests;
}

bool supportRequestsPending() {
    if (isRunningUnderTests()) return false;
    const auto edition = editionSelector();
    if (!edition) return false;
    return RacerShellModel::forTheme(*edition).supportRequests().isRequested();
}

std::string supportMenuLabel(RavuzUzov::RacerTheme edition) {
    return std::string(edition == RavuzUzov::RacerTheme::street ? "Kerb Dash" : "Orbit Dash") + " Support";
}

void requestSupport(RavuzUzov::RacerTheme edition) {
    RacerShellModel::forTheme(edition).supportRequests().request(std::nullopt);
}

}  // namespace RacerUI
