// The race side of the shell model over a real profile session in a temporary folder: the
// confirmation sheet's review, a showdown played through the model to its settled result,
// the race screens' presenters kept in step, and what QML reads of it. The renderer, the
// audio, the result-cue pauses and the race randomness are fakes.
#include "RacerUI/RaceModel/RacerRaceFlow.h"
#include "RacerUI/RaceModel/RaceResultPresentation.h"
#include "RacerStorage/tests/Profile/ReducerTestSupport.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/Garage/GarageModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <map>

#include "RacerUI/tests/RaceModel/PlaybackFixtures.h"
#include "ShellPlaybackSupport.h"
#include "ShellSessionSupport.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Collections/RacerRollupItems.h"
#include "RacerUI/RaceModel/TrophyShelves.h"
#include "RacerUI/RaceConfirmation/RaceConfirmationModel.h"
#include "RacerUI/RaceConfirmation/RaceConfirmationPresenter.h"
#include "RacerUI/RaceModel/RaceScreensModel.h"
#include "RacerUI/RaceViews/RacePreviewPresenter.h"
#include "RacerUI/RaceViews/RaceResultPresenter.h"

namespace RacerUI {
namespace {

using namespace ShellTests;
using RacerStorage::ProfileCommand;
using Kind = RacerShellModel::RacePresentation::Kind;

// Bytes that never repeat within a test, so that every new ID differs.
struct CountingRandom final : RavuzUzov::RandomSource {
    std::size_t drawn = 0;
    void fill(std::span<std::uint8_t> bytes) override {
        for (auto& byte : bytes) {
            ++drawn;
            byte = static_cast<std::uint8_t>(drawn * 37 + drawn / 256);
        }
    }
};

// Each slot's wins by its course ID. Qt's keyword macro would rewrite the shelves' member.
#pragma push_macro("slots")
#undef slots
std::map<std::string, std::int64_t> slotWins(const std::vector<TrophyShelf>& shelves) {
    std::map<std::string, std::int64_t> wins;
    for (const auto& shelf : shelves) {
        for (const auto& slot : shelf.slots) wins[slot.courseID] = slot.wins;
    }
    return wins;
}
#pragma pop_macro("slots")

std::int64_t totalWins(const std::map<std::string, std::int64_t>& wins) {
    std::int64_t total = 0;
    for (const auto& [course, count] : wins) total += count;
    return total;
}

// A racer with a full meter who owns and drives the starter vehicle, current in a model with
// the shipped catalogue, a recording renderer per race and pauses that wait to be released.
struct RaceRig {
    SessionRig rig;
    RacerShellModel& model = rig.model;
    CountingRandom random;
    std::vector<PlaybackTests::FakeRenderer*> renderers;
    std::vector<std::pair<double, std::function<void(bool)>>> pauses;
    Uuid racer;
    int nextCommand = 0x7000;

    RaceRig() {
        model.setContent(RacerStorage::ProfileTests::shippedContent());
        model.raceRandom = &random;
        model.raceRendererFactory = [this](const RacerRendering::RaceSceneSetup&) {
            auto renderer = std::make_unique<PlaybackTests::FakeRenderer>();
            renderers.push_back(renderer.get());
            return std::unique_ptr<RacerRendering::RaceRenderer>(std::move(renderer));
        };
        model.resultCueSleep = [this](double seconds, std::function<void(bool)> done) {
            pauses.emplace_back(seconds, std::move(done));
        };
        racer = rig.addRacer("Mia");
        rig.choose(racer);
        fillMeter();
        perform(&RacerStorage::RacerProfileSession::performGarage, ProfileCommand::BuyVehicle{"balanced"});
        model.loadDurableState();
    }

    template <class Path>
    void perform(Path path, ProfileCommand command) {
        ((*rig.session).*path)(racer, uuid(nextCommand++), command);
    }

    // First-try answers until the meter is full.
    void fillMeter() {
        const auto selection = *rig.session->profileState(racer).settings.allowedSelections.begin();
        for (int guard = 0; guard < 500 && !rig.session->profileState(racer).isMeterFull(); ++guard) {
            const auto commandID = uuid(nextCommand++);
            const auto issued = rig.session->performPractice(racer, commandID, ProfileCommand::NextProblem{selection});
            const auto problemID = *Uuid::parse(*issued.relatedID);
            const auto answer = rig.session->profileState(racer).problems.at(problemID).fact().answer();
            perform(&RacerStorage::RacerProfileSession::performPractice, ProfileCommand::SubmitAnswer{problemID, answer});
        }
        ASSERT_TRUE(rig.session->profileState(racer).isMeterFull());
    }

    RacerStorage::ProfileState stored() { return rig.session->profileState(racer); }

    // Frames a quarter second apart (the longest step a frame may take) until the result.
    void playToTheEnd() {
        auto* playback = model.racePlayback();
        ASSERT_NE(playback, nullptr);
        playback->begin();
        auto* renderer = renderers.back();
        for (int frame = 0; frame < 2000 && model.racePresentation().kind == Kind::racing; ++frame) {
            renderer->frame(frame * 0.25);
        }
    }

    bool audioPlayed(const std::string& call) const {
        const auto& calls = rig.recorded.audio->calls;
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

TEST(ShellRace, AConfirmedReviewRacesThroughTheModelToASettledResult) {
    RaceRig race;
    auto& model = race.model;
    EXPECT_EQ(model.raceReadinessText(), "ready");
    const auto review = model.raceStartReview(race.racer);
    ASSERT_TRUE(review);
    EXPECT_EQ(review->playerName, "Mia");
    EXPECT_EQ(review->preview.vehicleID, std::optional<std::string>("balanced"));
    EXPECT_FALSE(model.raceStartReview(uuid(99)));  // another racer
    EXPECT_FALSE(model.raceStartReview(std::nullopt));

    QSignalSpy busy(&model, &RacerShellModel::isRaceBusyChanged);
    QSignalSpy presentation(&model, &RacerShellModel::racePresentationChanged);
    ASSERT_TRUE(model.confirmStart(*review));
    EXPECT_EQ(busy.count(), 2);  // true while the store works, then false
    EXPECT_FALSE(model.isRaceBusy());
    EXPECT_EQ(model.route(), RacerRoute::race);
    EXPECT_EQ(model.racePresentationKindText(), "racing");
    ASSERT_NE(model.racePlayback(), nullptr);
    EXPECT_EQ(model.racePlayback()->profileID(), race.racer);
    EXPECT_TRUE(model.pendingRaceStart().empty());
    const auto captured = race.stored().activeRaceID;
    ASSERT_TRUE(captured);
    EXPECT_EQ(model.racePlayback()->raceID(), *captured);
    // Its IDs and seed came from the model's race randomness.
    EXPECT_GT(race.random.drawn, 0u);
    // A captured race is open: confirming the same review again starts nothing new.
    EXPECT_FALSE(model.raceStartReview(race.racer));

    race.playToTheEnd();
    EXPECT_EQ(model.route(), RacerRoute::result);
    EXPECT_EQ(model.racePresentationKindText(), "result");
    EXPECT_EQ(model.racePlayback(), nullptr);
    const auto& shown = *model.racePresentation().result;
    EXPECT_TRUE(shown.isSettled);
    EXPECT_EQ(shown.raceID, *captured);
    EXPECT_TRUE(race.stored().races.at(*captured).settledAt);
    EXPECT_FALSE(race.stored().activeRaceID);
    EXPECT_TRUE(model.pendingRaceSettle().empty());
    EXPECT_FALSE(model.raceNote());
    // The playback's sounds went through the sound host's audio; the result cues wait on
    // the model's pause.
    EXPECT_TRUE(race.audioPlayed("playCue countdownTick"));
    EXPECT_TRUE(race.audioPlayed("playCue countdownGo"));
    EXPECT_TRUE(race.audioPlayed("stopEngineSounds"));
    ASSERT_FALSE(race.pauses.empty());
    EXPECT_GT(race.pauses.front().first, 0);
    EXPECT_GE(presentation.count(), 3);  // racing, the unsettled result, the settled one

    // The trophy room's lists are those of the current racer: the race just settled is the
    // newest row and, when won, a trophy on its course's slot.
    const auto& current = *model.profile();
    EXPECT_EQ(model.trophyShelves(), trophyShelves(&current, &*model.content(), model.theme()));
    EXPECT_EQ(model.recentRaces(6), recentRaceRows(&current, 6, &*model.content(), model.theme()));
    ASSERT_EQ(model.recentRaces(6).size(), 1u);
    EXPECT_EQ(model.recentRaces(6).front().id, *captured);
    const std::int64_t won = shown.outcome == RavuzUzov::RaceOutcome::playerWin ? 1 : 0;
    const auto wins = slotWins(model.trophyShelves());
    ASSERT_TRUE(wins.contains(shown.courseID));  // a showdown course has its slot
    EXPECT_EQ(wins.at(shown.courseID), won);
    EXPECT_EQ(totalWins(wins), won);
    // Another racer has nothing yet.
    race.rig.choose(race.rig.addRacer("Leo"));
    EXPECT_TRUE(model.recentRaces(6).empty());
    EXPECT_EQ(totalWins(slotWins(model.trophyShelves())), 0);
}

TEST(ShellRace, LeavingAResultStopsItsCuesAndLeavingARaceStopsThePlayback) {
    RaceRig race;
    auto& model = race.model;
    ASSERT_TRUE(model.confirmStart(*model.raceStartReview(race.racer)));
    QPointer<RacerRacePlayback> playback = model.racePlayback();
    playback->begin();
    race.renderers.back()->frame(0);
    model.leaveRaceScreens();
    EXPECT_EQ(model.route(), RacerRoute::home);
    EXPECT_EQ(model.racePresentationKindText(), "idle");
    // Stopped at once: its frames no longer reach it, and it is released later.
    EXPECT_FALSE(race.renderers.back()->callback);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(playback);

    // The captured race opens again from the waiting screen, and plays to its result.
    EXPECT_EQ(model.raceReadinessText(), "savedRace");
    model.openActiveRace();
    ASSERT_NE(model.racePlayback(), nullptr);
    race.playToTheEnd();
    ASSERT_EQ(model.route(), RacerRoute::result);
    ASSERT_FALSE(race.pauses.empty());
    const auto before = race.rig.recorded.audio->calls.size();
    model.setRoute(RacerRoute::home);  // the child left the result
    auto pause = std::move(race.pauses.back().second);
    pause(true);
    EXPECT_EQ(race.rig.recorded.audio->calls.size(), before);  // nothing more plays
}

TEST(ShellRace, APostcardReplayClosesToThePostcards) {
    RaceRig race;
    auto& model = race.model;
    PlaybackRig replay(race.racer, uuid(0x51));
    model.setRacePresentation(RacerShellModel::RacePresentation::postcard(replay.playback));
    model.setRoute(RacerRoute::race);
    model.leaveRace();
    EXPECT_EQ(model.racePresentationKindText(), "idle");
    EXPECT_EQ(replay.playback->lifecycle(), RacerRacePlayback::Lifecycle::stopped);
    EXPECT_EQ(model.collections().stickerBookTab(), StickerBookTab::postcards);
    EXPECT_EQ(model.route(), RacerRoute::stickers);
    // Without a postcard on screen nothing changes.
    model.setRoute(RacerRoute::home);
    model.closePostcardReplay();
    EXPECT_EQ(model.route(), RacerRoute::home);
}

TEST(ShellRace, TheSheetFollowsTheGameUntilItCloses) {
    RaceRig race;
    auto& model = race.model;
    auto& confirmation = model.raceConfirmation();
    RaceConfirmationPresenter sheet;
    sheet.setModel(&confirmation);
    EXPECT_FALSE(model.raceStartReview(uuid(0x99)));
    confirmation.show(*model.raceStartReview(race.racer));
    EXPECT_EQ(sheet.property("vehicleID").toString(), "balanced");
    EXPECT_TRUE(sheet.property("current").toBool());
    EXPECT_TRUE(sheet.showsStart());
    EXPECT_EQ(sheet.secondText(), "Not yet");

    // A new name behind the review makes it stale: the sheet offers the way back.
    race.rig.session->updateNameAndAvatar(race.racer, "Mika", "avatar-1", race.rig.appGrant());
    model.loadDurableState();
    EXPECT_FALSE(sheet.property("current").toBool());
    EXPECT_TRUE(sheet.showsSetupNotice());
    EXPECT_EQ(sheet.secondText(), "Back to setup");
    model.setRoute(RacerRoute::result);
    confirmation.cancel();
    EXPECT_EQ(model.route(), RacerRoute::preview);
    EXPECT_EQ(confirmation.review(), nullptr);
    // Closed: the sheet is left alone and "Let's race!" has no review to start.
    race.rig.session->updateNameAndAvatar(race.racer, "Mia", "avatar-1", race.rig.appGrant());
    model.loadDurableState();
    EXPECT_FALSE(sheet.property("current").toBool());
    EXPECT_FALSE(confirmation.confirm());
    EXPECT_FALSE(race.stored().activeRaceID);

    // Reviewed afresh and confirmed: the race opens and the review is let go.
    confirmation.show(*model.raceStartReview(race.racer));
    EXPECT_TRUE(sheet.property("current").toBool());
    EXPECT_TRUE(confirmation.confirm());
    EXPECT_EQ(model.route(), RacerRoute::race);
    EXPECT_TRUE(race.stored().activeRaceID);
    EXPECT_EQ(confirmation.review(), nullptr);
}

TEST(ShellRace, RaceAgainShowsThePreviewWhenTheNextShowdownIsNotReady) {
    RaceRig race;
    auto& model = race.model;
    ASSERT_TRUE(model.confirmStart(*model.raceStartReview(race.racer)));
    race.playToTheEnd();
    ASSERT_EQ(model.route(), RacerRoute::result);
    // The meter was spent on the race.
    EXPECT_FALSE(model.raceAgainReview(race.racer));
    EXPECT_EQ(model.route(), RacerRoute::preview);
}

TEST(ShellRace, TheRaceScreensFollowTheModelAsTheRaceMoves) {
    RaceRig race;
    auto& model = race.model;
    RacePreviewPresenter preview;
    RacePreviewHeroPresenter previewHero;
    RaceResultPresenter result;
    RaceResultHeroPresenter hero;
    preview.setModel(&model.raceScreens());
    previewHero.setModel(&model.raceScreens());
    result.setModel(&model.raceScreens());
    hero.setModel(&model.raceScreens());
    EXPECT_TRUE(preview.property("hasPreview").toBool());
    EXPECT_EQ(preview.property("vehicleID").toString(), "balanced");
    EXPECT_EQ(preview.property("vehicleName").toString(), QString::fromStdString(model.vehicleName("balanced")));
    EXPECT_FALSE(preview.property("hasCapturedRace").toBool());
    EXPECT_TRUE(preview.property("hasRacer").toBool());
    EXPECT_EQ(previewHero.property("readiness").toString(), "ready");
    // The Turbo advice is the collections model's for the preview's vehicle and hinted strengths.
    const auto shown = model.nextShowdownPreview();
    ASSERT_TRUE(shown);
    // The garage's advice for the course and the season book's rival, whose strengths the
    // versus bars show; the garage compares the same machine under the same advice.
    const auto course = model.nextEventCourse();
    EXPECT_EQ(shown->hint, GarageModel::showdownHint(course ? std::optional(course->style) : std::nullopt,
                                                     model.nextEventName()));
    ASSERT_TRUE(model.zeroMachine());
    EXPECT_EQ(shown->rival, model.zeroMachine()->statistics);
    const auto tape = model.garage().taleOfTheTape("balanced");
    ASSERT_TRUE(tape);
    EXPECT_EQ(tape->hint, shown->hint);
    EXPECT_EQ(tape->machine, shown->machine);
    EXPECT_EQ(tape->rival, model.zeroMachine()->statistics);
    EXPECT_TRUE(tape->experience);
    EXPECT_EQ(preview.property("turboHint").toString(),
              QString::fromStdString(model.collections().turboHint(shown->vehicleID, shown->hint.stats).value_or("")));
    EXPECT_FALSE(model.raceScreens().hasCapturedRace());
    EXPECT_FALSE(result.property("showsResult").toBool());

    ASSERT_TRUE(model.confirmStart(*model.raceStartReview(race.racer)));
    EXPECT_TRUE(preview.property("hasCapturedRace").toBool());
    EXPECT_TRUE(model.raceScreens().property("hasCapturedRace").toBool());
    EXPECT_EQ(previewHero.property("readiness").toString(), "savedRace");
    race.playToTheEnd();
    EXPECT_TRUE(result.property("showsResult").toBool());
    EXPECT_TRUE(result.property("isSettled").toBool());
    EXPECT_EQ(result.property("racerVehicleID").toString(), "balanced");
    EXPECT_TRUE(hero.property("belongsToRacer").toBool());
    EXPECT_FALSE(hero.property("busy").toBool());
    EXPECT_FALSE(result.property("settleFailed").toBool());

    model.setRaceNote(RaceNote::settleFailed);
    EXPECT_TRUE(result.property("settleFailed").toBool());
    EXPECT_EQ(preview.property("raceNote").toString(), "settleFailed");

    // The collection events beside the result come from the collections model: those of the
    // presented race and the current racer only.
    const auto stranger = *RavuzUzov::Uuid::parse("0000000A-0000-4000-8000-00000000000C");
    RollupEvent rollup;
    rollup.raceID = model.racePresentation().result->raceID;
    rollup.profileID = model.profile()->id;
    SeasonStartEvent start{rollup.raceID, rollup.profileID, 2, 3, "Season 3!"};
    model.collections().setRollups({rollup});
    model.collections().setSeasonStart(start);
    EXPECT_TRUE(result.property("hasRollups").toBool());
    EXPECT_TRUE(result.property("hasSeasonStart").toBool());
    // The result's roll-up card reads the same events by the shown race's ID.
    EXPECT_EQ(result.property("raceID").toString(), QString::fromStdString(rollup.raceID.text()));
    RacerRollupCardPresenter card;
    card.setCollections(&model.collections());
    card.setRaceID(result.property("raceID").toString());
    EXPECT_EQ(card.rows().size(), 1);
    // The season card tells that season start: its line, the seasons finished and the next
    // season with the name of its top cup.
    EXPECT_EQ(result.property("seasonLine").toString(), "Season 3!");
    EXPECT_EQ(result.property("seasonFinished").toInt(), 2);
    EXPECT_EQ(result.property("seasonStarting").toInt(), 3);
    EXPECT_EQ(result.property("nextTopCupName").toString(),
              QString::fromStdString(model.collections().cupName(RavuzUzov::CupKind::top(3))));
    rollup.profileID = stranger;
    start.raceID = stranger;
    model.collections().setRollups({rollup});
    model.collections().setSeasonStart(start);
    EXPECT_FALSE(result.property("hasRollups").toBool());
    EXPECT_FALSE(result.property("hasSeasonStart").toBool());
    EXPECT_EQ(result.property("seasonLine").toString(), "");
    EXPECT_TRUE(card.rows().isEmpty());
}

TEST(ShellRace, QmlReadsTheRaceFieldsOfTheFlow) {
    RaceRig race;
    auto& model = race.model;
    QSignalSpy note(&model, &RacerShellModel::raceNoteChanged);
    QSignalSpy starts(&model, &RacerShellModel::pendingRaceStartChanged);
    model.setRaceNote(RaceNote::saveFailed);
    model.setRaceNote(RaceNote::saveFailed);
    EXPECT_EQ(note.count(), 1);
    EXPECT_EQ(model.property("raceNote").toString(), "saveFailed");
    EXPECT_EQ(model.raceFlow().raceNote(), RaceNote::saveFailed);

    PendingRaceStart pending{uuid(1), race.racer, uuid(2), 7, "balanced", 3, {"booster"}};
    model.setPendingRaceStart({{race.racer, pending}});
    EXPECT_EQ(starts.count(), 1);
    const auto map = model.property("pendingRaceStart").toMap();
    const auto entry = map.value(QString::fromStdString(race.racer.text())).toMap();
    EXPECT_EQ(entry.value("raceID").toString(), QString::fromStdString(uuid(2).text()));
    EXPECT_EQ(entry.value("winsAtStart").toInt(), 3);
    EXPECT_EQ(entry.value("items").toStringList(), QStringList{"booster"});
    model.setPendingRaceSettle({{race.racer, PendingRaceSettle{uuid(3), race.racer, uuid(2)}}});
    EXPECT_EQ(model.property("pendingRaceSettle").toMap().size(), 1);
    EXPECT_FALSE(model.property("isRaceBusy").toBool());
    EXPECT_EQ(model.property("racePresentationKind").toString(), "idle");
    EXPECT_EQ(model.property("racePlayback").value<RacerRacePlayback*>(), nullptr);
    EXPECT_EQ(model.property("raceReadiness").toString(), "ready");
    EXPECT_GT(model.property("starterVehiclePriceUnits").toDouble(), 0);
}

TEST(ShellRace, TheFlowPricesUpgradesByTheUpgradeRules) {
    RaceRig race;
    auto& model = race.model;
    // The starter car's first level of Top speed, 40 coins, in points units; the flow offers it
    // while the balance covers it.
    ASSERT_EQ(model.profile()->selectedVehicleID, "balanced");
    ASSERT_GE(model.profile()->economy.availablePointsUnits, 40 * 16);
    EXPECT_EQ(model.raceFlow().affordableSpeedUpgradeUnits(), 40 * 16);
    // No racer: nothing is bought, so no advice and no price to speak of.
    model.setProfile(std::nullopt);
    EXPECT_EQ(model.raceFlow().affordableSpeedUpgradeUnits(), std::nullopt);
}

}  // namespace
}  // namespace RacerUI
