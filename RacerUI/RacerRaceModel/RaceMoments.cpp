/*
 * Maps race banners to their names through one table, which serves both the JSON enum lookup and
 * the text handed to Qt. A banner added to the enum needs an entry here to have a name.
 */
#include "RacerUI/RacerRaceModel/RaceMoments.h"

#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

namespace {
constexpr RavuzUzov::Json::EnumEntry<RaceBanner> kBannerNames[] = {
    {RaceBanner::halfway, "halfway"},
    {RaceBanner::youFinishedFirst, "youFinishedFirst"},
    {RaceBanner::zeroFinished, "zeroFinished"},
    {RaceBanner::photoFinish, "photoFinish"},
};

QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

std::span<const RavuzUzov::Json::EnumEntry<RaceBanner>> rawValues(RaceBanner) { return kBannerNames; }

std::string_view raceBannerText(RaceBanner banner) {
    for (const auto& entry : kBannerNames) {
        if (entry.value == banner) return entry.raw;
    }
    // A banner without a table entry gives an empty view, which bannerName turns into an empty
    // string.
    return {};
}

QString RaceMoments::bannerName() const { return banner ? utf8(raceBannerText(*banner)) : QString(); }

QString RaceMoments::tauntText() const { return taunt ? utf8(*taunt) : QString(); }

}  // namespace RacerUI
