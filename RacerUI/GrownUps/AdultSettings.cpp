/*
 * Decides from plain facts which Grown-ups pages are listed, what some of them hold and how their
 * texts read. The functions keep no state, so the caller asks again when the facts change. The
 * delete question and the load step both match the area's racer against the current one, so a
 * racer switched meanwhile is neither named nor copied into the edits.
 */
#include "RacerUI/GrownUps/AdultSettings.h"

namespace RacerUI {

std::vector<RacerAdultPage> visibleAdultPages(const AdultAreaFacts& facts) {
    std::vector<RacerAdultPage> pages;
    for (RacerAdultPage page : allAdultPages) {
        // Inside this switch, continue skips to the next page of the loop, while break only leaves
        // the switch and lets the page be added. The result therefore keeps the order of
        // allAdultPages.
        switch (page) {
            case RacerAdultPage::profile:
            case RacerAdultPage::preferences:
            case RacerAdultPage::math:
            case RacerAdultPage::progress:
                if (!facts.hasRacer) continue;
                break;
            case RacerAdultPage::ourApps:
                if (!facts.hasAccount || !facts.productionRelease) continue;
                break;
            case RacerAdultPage::account:
            case RacerAdultPage::send:
            case RacerAdultPage::saves:
            case RacerAdultPage::support:
                break;
        }
        pages.push_back(page);
    }
    return pages;
}

std::string adultListLine(const std::optional<std::string>& racerName) {
    if (!racerName) return "Settings for this device.";
    return "Settings and progress for " + *racerName + ".";
}

std::string_view adultFrameSubtitle(RacerAdultPage page) {
    return page == RacerAdultPage::account ? std::string_view() : subtitle(page);
}

std::string_view editionBundleID(RavuzUzov::RacerTheme theme) {
    return theme == RavuzUzov::RacerTheme::space ? "com.tindle.Sumvale.Orbitdash" : "com.tindle.Sumvale.Kerbdash";
}

OurAppsContent ourAppsContent(const AdultAreaFacts& facts) {
    return facts.hasCatalogue ? OurAppsContent::catalogue : OurAppsContent::unavailable;
}

SupportContent supportContent(const AdultAreaFacts& facts, bool showsSupportScreen) {
    // An account is needed for either screen. With a support model that may not be shown yet the
    // page stays at nothing, even if a diagnostics model exists, so the diagnostics screen does
    // not stand in for it.
    if (facts.hasAccount && facts.hasSupportModel) {
        return showsSupportScreen ? SupportContent::support : SupportContent::nothing;
    }
    if (facts.hasAccount && facts.hasDiagnosticsModel) return SupportContent::diagnostics;
    return SupportContent::unavailable;
}

std::string deleteAlertTitle(const std::optional<RavuzUzov::Uuid>& areaProfileID,
                             const RacerStorage::ProfileState* current) {
    // The name comes from the current racer, so it may be used only when the ids match.
    if (areaProfileID && current && current->id == *areaProfileID) return "Delete " + current->settings.name + "?";
    return "Delete this profile?";
}

std::optional<AdultEditState> loadedEditState(const std::optional<RavuzUzov::Uuid>& areaProfileID,
                                              const RacerStorage::ProfileState* current) {
    if (!areaProfileID || !current || current->id != *areaProfileID) return std::nullopt;
    const RacerStorage::ProfileSettings& settings = current->settings;
    AdultEditState state;
    state.preferences = RacerStorage::ProfilePreferences(settings);
    state.age = settings.ageBand;
    // The effort is edited in whole quarters, so 8 means a multiplier of 2.
    state.effort = settings.multiplier.quarterUnits();
    state.allowed = settings.allowedSelections;
    return state;
}

}  // namespace RacerUI
