// Race items in a showdown through the shell model, a real profile session and a store in a
// temporary folder: the chosen items go out with the race and the choices are gone after the
// start; a loss with spare parts gives the items back and a win with fireworks sets them off; a race that opens
// a slot celebrates it once.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ItemsTestSupport.h"
#include "RacerUI/tests/RaceModel/PlaybackFixtures.h"

namespace RacerUI {
namespace {

using namespace ItemTests;
using RavuzUzov::RaceOutcome;
using Strings = std::vector<std::string>;

// Race IDs from a counter and the race's seed as set.
struct SeedRandom final : RavuzUzov::RandomSource {
    std::uint64_t seed = 0;
    std::uint8_t counter = 0;
    void fill(std::span<std::uint8_t> bytes) override {
        if (bytes.size() == 8) {
            for (std::size_t i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(seed >> (56 - 8 * i));
            return;
        }
        for (auto& byte : bytes) byte = ++counter;
    }
};

struct ItemRaceRig {
    ItemsRig rig;
    RacerShellModel& model = rig.model;
    SeedRandom random;
    std::vector<PlaybackTests::FakeRenderer*> renderers;

    explicit ItemRaceRig(std::optional<std::int64_t> wins = std::nullopt) : rig(wins) {
        model.raceRandom = &random;
        model.raceRendererFactory = [this](const RacerRendering::RaceSceneSetup&) {
            auto renderer = std::make_unique<PlaybackTests::FakeRenderer>();
            renderers.push_back(renderer.get());
            return std::unique_ptr<RacerRendering::RaceRenderer>(std::move(renderer));
        };
        model.resultCueSleep = [](double, std::function<void(bool)>) {};
        model.items().itemCommands = nullptr;  // the session's own path
    }

    // The first seed whose race with these items ends in the outcome, worked out on a copy
    // of the racer.
    std::uint64_t seedFor(RaceOutcome outcome, const Strings& items) {
        const auto racer = rig.stored();
        for (std::uint64_t seed = 1; seed < 5000; ++seed) {
            auto copy = racer;
            const auto id = TestBuilders::uuid(0x4000);
            copy.startRace(id, *racer.selectedVehicleID, seed, items, itemsContent(), RavuzUzov::Timestamp{900'000'000});
            if (copy.races.at(id).summary.outcome == outcome) return seed;
        }
        ADD_FAILURE() << "no seed found";
        return 0;
    }

    // Starts the showdown with the seed and plays it to its settled result.
    const RaceResultPresentation& race(std::uint64_t seed) {
        random.seed = seed;
        model.startRace(rig.mia);
        auto* playback = model.racePlayback();
        EXPECT_NE(playback, nullptr);
        if (playback) {
            playback->begin();
            for (int frame = 0; frame < 2000 && model.racePresentation().kind == RacerShellModel::RacePresentation::Kind::racing;
                 ++frame) {
                renderers.back()->frame(frame * 0.25);
            }
        }
        return *model.racePresentation().result;
    }

    void pack(const Strings& items) {
        for (const auto& id : items) rig.items.addToPitBasket(id);
        ASSERT_TRUE(rig.items.buyPitBasket(rig.mia));
        rig.items.chooseItemForSlot(items.front(), 0);
        for (std::size_t i = 1; i < items.size(); ++i) rig.items.toggleExtraItem(items[i]);
        ASSERT_EQ(rig.items.raceItemSlots(), items);
    }
};

// The simulation's spread is narrow: a racer of the prepared store wins every early showdown
// and, at its fifth, loses every one, so a tie (a finish within 0.01 s) is out of reach here;
// the rules' table covers it. A lost showdown with spare parts gives the rest back.
TEST(ItemsRace, TheChosenItemsGoOutWithTheRaceAndALossWithSparePartsGivesThemBack) {
    ItemRaceRig race(4);
    const Strings items{"grip", "spare-parts", "fireworks"};
    race.pack(items);
    const auto& result = race.race(race.seedFor(RaceOutcome::rivalWin, items));

    const auto stored = race.rig.stored();
    const auto& saved = stored.races.at(result.raceID);
    EXPECT_EQ(saved.items, items);
    EXPECT_TRUE(std::any_of(stored.transactions.begin(), stored.transactions.end(), [](const auto& entry) {
        return entry.second.command.template as<RacerStorage::ProfileCommand::StartRaceWithItems>() != nullptr;
    }));
    EXPECT_FALSE(race.rig.items.raceItemChoices().contains(race.rig.mia));
    EXPECT_EQ(result.outcome, RaceOutcome::rivalWin);
    EXPECT_EQ(result.items, items);
    EXPECT_EQ(result.itemsBack, (Strings{"grip", "fireworks"}));
    EXPECT_FALSE(result.fireworks);
    EXPECT_EQ(stored.inventory.at("grip"), 1);
    EXPECT_FALSE(stored.inventory.contains("spare-parts"));
}

TEST(ItemsRace, AWinWithFireworksSetsThemOff) {
    ItemRaceRig race;
    const Strings items{"booster", "fireworks"};
    race.pack(items);
    const auto& result = race.race(race.seedFor(RaceOutcome::playerWin, items));
    EXPECT_EQ(result.outcome, RaceOutcome::playerWin);
    EXPECT_TRUE(result.fireworks);
    EXPECT_TRUE(result.itemsBack.empty());
    EXPECT_FALSE(race.rig.stored().inventory.contains("fireworks") &&
                 race.rig.stored().inventory.at("fireworks") > 0);
}

TEST(ItemsRace, TheRaceThatOpensTheFirstSlotCelebratesItOnce) {
    const auto opening = itemsContent().depth->itemRules.opensAtCompletedWins;
    ItemRaceRig race(opening - 1);
    EXPECT_EQ(race.rig.items.openItemSlotCount(), 0);
    const auto& won = race.race(race.seedFor(RaceOutcome::playerWin, {}));
    const auto raceID = won.raceID;
    ASSERT_EQ(race.rig.stored().completedWins, opening);
    EXPECT_EQ(race.rig.items.slotEvent(), (SlotOpenedEvent{raceID, race.rig.mia, 1}));
    EXPECT_EQ(race.rig.session->experienceMetadata().celebratedSlots.at(race.rig.mia), 1);

    // The same settlement again, or for another racer, publishes nothing new.
    race.rig.items.setSlotEvent(std::nullopt);
    const auto saved = race.rig.stored().races.at(raceID);
    race.rig.items.noteOpenedSlots(saved, race.rig.mia);
    race.rig.items.noteOpenedSlots(saved, TestBuilders::uuid(999));
    EXPECT_FALSE(race.rig.items.slotEvent());

    // The next race at the same slot count publishes nothing.
    race.model.leaveRaceScreens();
    TestSupport::RacerPreparer(*race.rig.session, itemsContent()).prepare(race.rig.mia, {std::nullopt, 0, true});
    race.model.loadDurableState();
    race.race(race.seedFor(RaceOutcome::playerWin, {}));
    EXPECT_EQ(race.rig.stored().completedWins, opening + 1);
    EXPECT_FALSE(race.rig.items.slotEvent());
}

}  // namespace
}  // namespace RacerUI
