/*
 * Turns a race's optional moments into plain text for the screens, with one table behind both the
 * raw-value lookup and the banner's name.
 */
#include "RacerUI/RaceModel/RaceMoments.h"

#include "RacerUI/Kit/QtText.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

namespace {
constexpr RavuzUzov::Json::EnumEntry<RaceBanner> kBannerNames[] = {
    {RaceBanner::halfway, "halfway"},
    {RaceBanner::youFinishedFirst, "youFinishedFirst"},
    {RaceBanner::zeroFinished, "zeroFinished"},
    {RaceBanner::photoFinish, "photoFinish"},
};

}  // namespace

std::span<const RavuzUzov::Json::EnumEntry<RaceBanner>> rawValues(RaceBanner) { return kBannerNames; }

std::string_view raceBannerText(RaceBanner banner) {
    for (const auto& entry : kBannerNames) {
        if (entry.value == banner) return entry.raw;
    }
    // Reached only by a banner without a table entry, which then reads as empty text, just as an
    // absent banner does.
    return {};
}

QString RaceMoments::bannerName() const { return banner ? qtText(raceBannerText(*banner)) : QString(); }

QString RaceMoments::tauntText() const { return taunt ? qtText(*taunt) : QString(); }

}  // namespace RacerUI
