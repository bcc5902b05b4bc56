#pragma once
// The pages of the Grown-ups area, in the order the area lists them, with the title, subtitle
// and symbol each shows. Each raw value is the case name: the Help menu, the shell's page
// requests and the window's page all name pages by it. A page is also found by its title.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "RacerUI/Kit/SyncFeatureName.h"
#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerUI {

enum class RacerAdultPage { profile, preferences, math, progress, account, ourApps, send, saves, support };

// Every page in list order.
inline constexpr std::array<RacerAdultPage, 9> allAdultPages = {
    RacerAdultPage::profile, RacerAdultPage::preferences, RacerAdultPage::math,
    RacerAdultPage::progress, RacerAdultPage::account, RacerAdultPage::ourApps,
    RacerAdultPage::send, RacerAdultPage::saves, RacerAdultPage::support};

inline std::span<const RavuzUzov::Json::EnumEntry<RacerAdultPage>> rawValues(RacerAdultPage) {
    static constexpr RavuzUzov::Json::EnumEntry<RacerAdultPage> names[] = {
        {RacerAdultPage::profile, "profile"},   {RacerAdultPage::preferences, "preferences"},
        {RacerAdultPage::math, "math"},         {RacerAdultPage::progress, "progress"},
        {RacerAdultPage::account, "account"},   {RacerAdultPage::ourApps, "ourApps"},
        {RacerAdultPage::send, "send"},         {RacerAdultPage::saves, "saves"},
        {RacerAdultPage::support, "support"},
    };
    return names;
}

// The title the area shows for a page.
inline std::string_view title(RacerAdultPage page) {
    switch (page) {
        case RacerAdultPage::profile: return "Name and symbol";
        case RacerAdultPage::preferences: return "Sound and accessibility";
        case RacerAdultPage::math: return "Math and effort";
        case RacerAdultPage::progress: return "Progress";
        case RacerAdultPage::account: return "Account and access";
        case RacerAdultPage::ourApps: return "Our Apps";
        case RacerAdultPage::send: return "Send to another device";
        case RacerAdultPage::saves: {
            static_assert(std::string_view("Sync and saved data").starts_with(syncFeatureName));
            return "Sync and saved data";
        }
        case RacerAdultPage::support: return "Support";
    }
    return {};
}

// The line under the title, in the list and on the open page.
inline std::string_view subtitle(RacerAdultPage page) {
    switch (page) {
        case RacerAdultPage::profile: return "Change the racer's name, symbol, and name plate.";
        case RacerAdultPage::preferences: return "Adjust audio, motion, speech, and text.";
        case RacerAdultPage::math: return "Choose the practice levels and reward multiplier.";
        case RacerAdultPage::progress: return "View practice results, race records, and cups.";
        case RacerAdultPage::account: return "Sign in and manage access.";
        case RacerAdultPage::ourApps: return "See the other Sumvale apps.";
        case RacerAdultPage::send: return "Move a racer to another computer.";
        case RacerAdultPage::saves: return "Check sync, choose saves, and recover a backup.";
        case RacerAdultPage::support: return "Get help, follow your tickets, and send diagnostic logs.";
    }
    return {};
}

// The symbol of the page's card.
inline std::string_view symbol(RacerAdultPage page) {
    switch (page) {
        case RacerAdultPage::profile: return "person.crop.circle";
        case RacerAdultPage::preferences: return "speaker.wave.2.fill";
        case RacerAdultPage::math: return "plus.forwardslash.minus";
        case RacerAdultPage::progress: return "chart.bar.fill";
        case RacerAdultPage::account: return "person.crop.circle.badge.checkmark";
        case RacerAdultPage::ourApps: return "square.grid.2x2.fill";
        case RacerAdultPage::send: return "ipad.and.arrow.forward";
        case RacerAdultPage::saves: return "icloud.fill";
        case RacerAdultPage::support: return "questionmark.bubble";
    }
    return {};
}

// The page whose title is exactly this text; none for any other text.
inline std::optional<RacerAdultPage> adultPageFromTitle(std::string_view text) {
    for (RacerAdultPage page : allAdultPages) {
        if (title(page) == text) return page;
    }
    return std::nullopt;
}

}  // namespace RacerUI
