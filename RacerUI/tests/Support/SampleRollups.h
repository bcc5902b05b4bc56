#pragma once
// A collections model holding two roll-ups of one race of a street racer (ten trophies of a
// course, a hundred bronze cups), with no catalogue behind it, for the galleries that draw the
// roll-up card.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Collections/Seasons.h"
#include "RacerUI/Kit/GroupedNumberText.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"

#include <QString>

namespace RacerUI::TestSupport {

struct SampleRollupHost final : CollectionsHost {
    RacerStorage::ProfileState racer = TestBuilders::racer(1);
    RavuzUzov::RacerTheme theme() const override { return RavuzUzov::RacerTheme::street; }
    const RavuzUzov::GameContent* content() const override { return nullptr; }
    const RacerStorage::ProfileState* currentProfile() const override { return &racer; }
    std::optional<std::int64_t> experienceLevel() const override { return std::nullopt; }
    void saveSeasonMetadata(const RacerStorage::LocalSeasonMetadata&) override {}
    void saveStickerMetadata(const RacerStorage::LocalStickerMetadata&) override {}
    void playCue(RacerRendering::RacerCue) override {}
    std::vector<RacerUI::TrophyShelf> trophyShelves() const override { return {}; }
    std::vector<RacerUI::RecentRaceRow> recentRaces(std::int64_t) const override { return {}; }
    std::optional<std::string> raceRecordText() const override { return std::nullopt; }
    std::optional<RacerUI::ShownRaceResult> shownRaceResult() const override { return std::nullopt; }
    std::optional<RavuzUzov::CosmeticDefinition> cabinetCosmetic() const override { return std::nullopt; }
};

class SampleRollups {
public:
    SampleRollups() {
        const auto number = [](std::int64_t n) { return groupedNumberString(n); };
        const RollupEvent::Shelf course = RollupEvent::CourseShelf{"turns-market-loop", RavuzUzov::CourseStyle::turns};
        const RollupEvent::Shelf bronze = RavuzUzov::CupKind::bronze();
        collections.setRollups({{raceID, host.racer.id, course, "turns-market-loop", 10, 10, rollupText(nullptr, course, 10, number)},
                                {raceID, host.racer.id, bronze, "cup.bronze", 100, 100, rollupText(nullptr, bronze, 100, number)}});
    }
    QString raceIDText() const { return QString::fromStdString(raceID.text()); }

    SampleRollupHost host;
    CollectionsModel collections{host};
    RavuzUzov::Uuid raceID = TestBuilders::uuid(7);
};

}  // namespace RacerUI::TestSupport
