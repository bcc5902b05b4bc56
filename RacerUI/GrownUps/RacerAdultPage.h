#pragma once
// The pages of the Grown-ups area, in the order the area lists them. Each raw value is
// the case name.

#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerUI {

enum class RacerAdultPage { profile, preferences, math, progress, account, ourApps, send, saves, support };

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
        case RacerAdultPage::saves: return "iCloud and saved data";
        case RacerAdultPage::support: return "Support";
    }
    return {};
}

}  // namespace RacerUI
