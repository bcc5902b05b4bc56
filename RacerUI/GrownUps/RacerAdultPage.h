#pragma once
// The pages of the Grown-ups area, in the order the area lists them. Each raw value is
// the case name.

#include <span>

#include "RavuzUzov/Base/Json.h"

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

}  // namespace RacerUI
