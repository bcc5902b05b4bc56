#pragma once
// What the Grown-ups area shows, decided from plain facts: the pages listed, the list's line,
// the texts of an open page's frame, what the Our Apps and Support pages hold, the delete
// question's title, and the editable copy of the racer's settings the area starts from.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Session/ProfilePreferences.h"
#include "RacerUI/GrownUps/RacerAdultPage.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RavuzUzov/Practice/PracticeSelection.h"

namespace RacerUI {

// What the area reads of the shell.
struct AdultAreaFacts {
    bool hasRacer = false;
    bool hasSync = false;
    bool hasAccount = false;
    // The service said this version is a production release (false until it answers).
    bool productionRelease = false;
    bool hasSupportModel = false;
    bool hasDiagnosticsModel = false;
    // The Our Apps catalogue model exists.
    bool hasCatalogue = false;

    friend bool operator==(const AdultAreaFacts&, const AdultAreaFacts&) = default;
};

inline constexpr std::string_view adultAreaTitle = "Grown-ups";
inline constexpr std::string_view ourAppsUnavailableText = "Our Apps could not start. Close the app and try again.";
inline constexpr std::string_view supportUnavailableText =
    "Support services could not start. Close the app and try again.";

// The pages the list shows, in list order: the four racer pages only with a racer, Our Apps
// only with an account in a production release, the other four always.
std::vector<RacerAdultPage> visibleAdultPages(const AdultAreaFacts& facts);

// "Settings for this device." without a racer, else "Settings and progress for " + the
// racer's stored name + ".".
std::string adultListLine(const std::optional<std::string>& racerName);

// The subtitle of an open page's frame: the list's, none on the account page.
std::string_view adultFrameSubtitle(RacerAdultPage page);

enum class OurAppsContent { catalogue, unavailable };
enum class SupportContent { support, diagnostics, nothing, unavailable };

OurAppsContent ourAppsContent(const AdultAreaFacts& facts);
// The edition's bundle identifier, which marks its own card on the Our Apps page.
std::string_view editionBundleID(RavuzUzov::RacerTheme theme);
// The support screen with a support model (nothing while it may not be shown yet), else the
// diagnostics screen with a diagnostics model, else the sentence that support could not start.
SupportContent supportContent(const AdultAreaFacts& facts, bool showsSupportScreen);

// "Delete " + name + "?" when the area's racer is the current one, else "Delete this profile?".
std::string deleteAlertTitle(const std::optional<RavuzUzov::Uuid>& areaProfileID,
                             const RacerStorage::ProfileState* current);

// The copies the area's pages edit until their save buttons store them.
struct AdultEditState {
    RacerStorage::ProfilePreferences preferences;
    RavuzUzov::AgeBand age = RavuzUzov::AgeBand::fourToSix;
    std::int64_t effort = 8;  // quarter units
    std::set<RavuzUzov::PracticeSelection> allowed;

    friend bool operator==(const AdultEditState&, const AdultEditState&) = default;
};

// The load step: the current racer's settings when the racer is the one the area was made for;
// none (keep the copies as they are) when either is missing or they differ.
std::optional<AdultEditState> loadedEditState(const std::optional<RavuzUzov::Uuid>& areaProfileID,
                                              const RacerStorage::ProfileState* current);

}  // namespace RacerUI
