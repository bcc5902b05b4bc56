#pragma once
// Crash reporting for the game. Reports never leave this computer by themselves: a fatal
// signal writes one into a private folder of the caches, the next launch logs it on the
// "diagnostics" logger, and so it reaches the maker only inside a diagnostics report that a
// grown-up chooses to send.
//
// Starting, once at launch: the diagnostic log store is prepared (every launch); then the
// argument "-RacerDisableDiagnostics" or a test run (RACER_UNDER_TESTS=1) ends the call without
// a log entry; a failing service configuration or crash endpoint logs one error line and starts
// nothing; otherwise the handler is installed, the reports of earlier crashes are logged and
// the info line follows.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "OrreryCore/ApplicationBundle.h"
#include "OrreryCore/DiagnosticLogStore.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/Url.h"
#include "OrreryCore/UserDefaults.h"

namespace RacerServices {

// The crash endpoint of an edition, checked. Throws RacerServiceConfiguration::ConfigurationError:
// invalid("diagnostics bundle") for a bundle identifier of no edition, invalid under the
// endpoint key for an endpoint that breaks a rule.
struct RacerDiagnosticsConfiguration {
    RacerDiagnosticsConfiguration(std::string_view bundleIdentifier, std::string_view dsn);

    OrreryCore::Url dsn;
    std::string projectID;

    friend bool operator==(const RacerDiagnosticsConfiguration& a, const RacerDiagnosticsConfiguration& b) {
        return a.dsn.text() == b.dsn.text() && a.projectID == b.projectID;
    }
};

namespace RacerDiagnostics {

inline constexpr std::string_view disableArgument = "-RacerDisableDiagnostics";
inline constexpr std::string_view startedMessage = "Crash diagnostics started for this app and build.";
inline constexpr std::string_view invalidMessage = "Racer diagnostics configuration is invalid; diagnostics did not start.";
// The reports kept in the folder; older ones are deleted once logged.
inline constexpr std::size_t keptReports = 5;

struct Launch {
    const OrreryCore::ApplicationBundle* bundle = nullptr;
    std::vector<std::string> arguments;
    bool underTests = false;
    // Where reports are written and read; private to the user.
    std::filesystem::path crashFolder;
    OrreryCore::DiagnosticLogStore* store = nullptr;
    OrreryCore::UserDefaults* defaults = nullptr;
    // Where the lines go; the "diagnostics" logger of the shared store when null.
    const OrreryCore::OrreryLogger* logger = nullptr;
};

// XDG cache folder / bundle identifier / "Crashes"; empty without a home folder.
std::filesystem::path defaultCrashFolder(const OrreryCore::ApplicationBundle& bundle);

// The running application's start: the main bundle, the shared store and standard defaults,
// RACER_UNDER_TESTS from the environment. Never fails.
void start(const std::vector<std::string>& arguments);
// The same with everything given; never throws. True when the handler is installed.
bool start(const Launch& launch);

// Logs the reports not logged yet in `folder` (one error line each, oldest first), marks them
// logged and deletes all but the newest `keptReports`. Returns how many were logged.
std::size_t collectReports(const std::filesystem::path& folder, const OrreryCore::OrreryLogger& logger);

}  // namespace RacerDiagnostics
}  // namespace RacerServices
