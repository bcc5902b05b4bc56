// A garage purchase from the confirmation to the event, through a real profile session on a
// store in a temporary folder: commits that fail before or after their save, refusals of the
// rules and the store, a reload that fails, a racer who changed, and the retry under the
// same operation ID that charges once.

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/TestSupport/StoreFaults.h"
#include "RacerStorage/tests/Store/RacerStoreTestSupport.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "ScriptedGarageHost.h"

namespace RacerUI {
namespace {

using namespace GarageTests;
using RacerRendering::RacerCue;
using RacerStorage::ProfileCommand;
using RacerStorage::StorageError;
using RacerStorage::StoreCommitPoint;
using RavuzUzov::GameRuleError;
using RavuzUzov::Uuid;
using RavuzUzov::VehicleCharacteristic;
using TestBuilders::uuid;
using Phase = GarageConfirmation::Phase;

// The wording must equal the garage's log text to the letter, since keptLines compares the end of
// each logged line with it.
constexpr std::string_view keptForRetry =
    "A vehicle purchase or upgrade could not be confirmed; its operation is kept for retry.";
// A coin is 16 units, so the starter's 100 coins make 1600 units; a purchase event carries them as
// a negative amount.
constexpr std::int64_t starterUnits = 100 * 16;
// Covers 1600 units for the starter and 40 * 16 = 640 for the upgrade, 2240 in all. The case that
// is short of coins needs the second vehicle to cost more than the balance reached, so raising
// this figure can break that case.
constexpr std::int64_t fundedUnits = 2400;  // the starter and its first upgrade, not a second vehicle

// A store folder, made once, whose one racer answered problems until it had the coins.
struct FundedStore {
    OrreryCore::Testing::TestFolder folder;
    Uuid racer;

    // Earns the coins by real practice: each round asks for a problem, reads its answer from the
    // profile state and submits it, so the balance comes from recorded commands.
    FundedStore() {
        RacerStorage::StoreTests::StoreHarness harness;
        auto store = harness.open(folder.path() / "main");
        RacerStorage::AdultAccessController access;
        RacerStorage::RacerProfileSession session(*store, access);
        racer = session
                    .createProfile(RacerStorage::ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine), 7,
                                   access.grant(RacerStorage::AdultScope::app()))
                    .id;
        session.selectProfile(racer);
        const auto selection = *session.profileState(racer).settings.allowedSelections.begin();
        // Each command takes the next ID, two to a round. They stay clear of 0x77, which a test
        // below sends against a copy of this store.
        int next = 0x9000;
        // The balance is read again after each round and the loop stops at the first one of 2400
        // units or more. The guard ends it after 2000 rounds, so rewards too small to reach the
        // sum cannot hang the run.
        for (int guard = 0; guard < 2000 && session.profileState(racer).economy.availablePointsUnits < fundedUnits; ++guard) {
            const auto issued = session.performPractice(racer, uuid(next++), ProfileCommand::NextProblem{selection});
            const auto problemID = *Uuid::parse(*issued.relatedID);
            const auto answer = session.profileState(racer).problems.at(problemID).fact().answer();
            session.performPractice(racer, uuid(next++), ProfileCommand::SubmitAnswer{problemID, answer});
        }
        // The store is closed before any rig copies its folder, because the copy is made from the
        // files on disk.
        store->close();
        harness.finishPasses();
    }
};

const FundedStore& fundedStore() {
    // Built on the first call and shared by all later ones, so the practice rounds are played once
    // per test process.
    static const FundedStore funded;
    return funded;
}

struct LogLine {
    OrreryCore::LogLevel level;
    std::string category;
    std::string text;
};

// The profile session's garage path, recording every command ID sent; it can refuse a command
// instead of sending it.
struct RecordingCommands final : GarageCommandSession {
    RacerStorage::RacerProfileSession* session = nullptr;
    std::vector<Uuid> sent;
    std::exception_ptr refusal;

    RacerStorage::MutationReceipt performGarage(const ProfileCommand& command, const Uuid& profileID,
                                                const Uuid& commandID) override {
        // Recorded before the refusal is looked at, so a refused command counts as sent.
        sent.push_back(commandID);
        // The exchange empties the member before throwing, so one refusal stops one command and a
        // later one reaches the session.
        if (refusal) std::rethrow_exception(std::exchange(refusal, nullptr));
        return session->performGarage(profileID, commandID, command);
    }
};

// A copy of the funded store, its session, and the garage over a scripted host whose reload
// reads the racer back from that session.
struct PurchaseRig {
    // The order of the members matters: they are destroyed in reverse, so the model goes before
    // the host it refers to, the session before the store it was built on, and the store before
    // its folder.
    RacerStorage::StoreTests::StoreHarness harness;
    OrreryCore::Testing::TestFolder folder;
    std::unique_ptr<RacerStorage::RacerStore> store;
    RacerStorage::AdultAccessController access;
    std::unique_ptr<RacerStorage::RacerProfileSession> session;
    RacerStorage::StoreFaults faults;
    RecordingCommands commands;
    ScriptedGarageHost host;
    GarageModel model{host};
    Uuid racer = fundedStore().racer;
    // Read at every reload, so a test can set it after the rig is built and make just the later
    // reloads fail.
    bool reloadFails = false;
    std::vector<LogLine> lines;

    PurchaseRig() {
        // Every rig spends from its own copy, so a purchase in one case leaves the balance of the
        // next untouched.
        std::filesystem::copy(fundedStore().folder.path() / "main", folder.path() / "main",
                              std::filesystem::copy_options::recursive);
        store = harness.open(folder.path() / "main");
        store->commitHook().observer = &faults;
        session = std::make_unique<RacerStorage::RacerProfileSession>(*store, access);
        commands.session = session.get();
        host.session = &commands;
        host.reload = [this] {
            // On failure host.current is left as it was, so the garage goes on seeing the racer
            // from before the purchase.
            if (reloadFails) return false;
            host.current = session->profileState(racer);
            return true;
        };
        host.reload();
        // The sink is shared by the whole process and holds this rig's address, so the rig must
        // not move and the destructor has to take the sink out again.
        OrreryCore::OrreryLogger::setSink(
            [this](OrreryCore::LogLevel level, const std::string& category, const std::string& text) {
                lines.push_back({level, category, text});
            });
    }
    ~PurchaseRig() {
        OrreryCore::OrreryLogger::setSink(std::nullopt);
        // Unhooked before the store closes, because the store outlives the fault object: faults is
        // declared after it and destroyed first.
        store->commitHook().observer = nullptr;
        store->close();
        harness.finishPasses();
    }

    // Asks the session, not host.current, which stays stale when a reload fails.
    std::int64_t storedUnits() { return session->profileState(racer).economy.availablePointsUnits; }
    // The garage sends an offer's own ID as the command ID, so a transaction under that ID proves
    // that the commit stood.
    bool storedReceipt(const Uuid& id) { return session->profileState(racer).transactions.contains(id); }
    // The garage's error lines that keep a purchase for retry, each naming the store's failure;
    // a line of the garage at error level with any other text counts as a wrong one.
    std::size_t keptLines() const {
        const std::string kept = std::string(keptForRetry) + " StorageError.injectedFailure";
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&kept](const LogLine& line) {
            if (line.level != OrreryCore::LogLevel::error || line.category != "orrery.racer.garage") return false;
            // The check sits inside the predicate, so a line with wrong text fails the test and is
            // still counted. The end is compared, which leaves room for text put before it.
            EXPECT_TRUE(line.text.ends_with(kept)) << line.text;
            return true;
        }));
    }
    // Opens an offer of the vehicle and confirms it.
    GarageOffer buy(const std::string& vehicle) {
        EXPECT_TRUE(model.offerVehicle(vehicle, racer));
        // Copied before the confirm, because a purchase that succeeds clears the confirmation.
        const auto offer = model.garageConfirmation()->offer;
        model.confirmGarageOffer(offer.id, racer);
        return offer;
    }
};

TEST(GaragePurchase, EveryOutcomeOfOneConfirm) {
    struct Case {
        const char* name;
        std::string vehicle;
        std::function<void(PurchaseRig&)> arrange;
        bool event;
        std::optional<Phase> phase;  // none: the confirmation closed
        // Whether the operation stays under its racer in pendingGarage, to be sent again under the
        // same ID.
        bool pending;
        bool stored;
        std::size_t keptLines;
        std::optional<std::string> error = std::nullopt;
    };
    const auto saveFailed = Phase::notice(GarageOfferNote::saveFailed);
    const auto changed = Phase::notice(GarageOfferNote::changed);
    const Case cases[] = {
        {"applied", "balanced", [](PurchaseRig&) {}, true, std::nullopt, false, true, 0},
        {"failed after the save: the receipt is found", "balanced",
         [](PurchaseRig& r) { r.faults.fault = StoreCommitPoint::afterSave; }, true, std::nullopt, false, true, 1},
        {"failed before the save: kept for retry", "balanced",
         [](PurchaseRig& r) { r.faults.fault = StoreCommitPoint::beforeSave; }, false, saveFailed, true, false, 1},
        {"already owned", "balanced",
         [](PurchaseRig& r) {
             // Bought behind the garage's back: its racer still shows the starter unowned.
             r.session->performGarage(r.racer, uuid(0x77), ProfileCommand::BuyVehicle{"balanced"});
         },
         false, changed, false, false, 0},
        {"short of coins", "speed", [](PurchaseRig&) {}, false, Phase::ready(), false, false, 0},
        {"a grown-up must choose a save", "balanced",
         [](PurchaseRig& r) { r.commands.refusal = std::make_exception_ptr(StorageError::conflictRequiresAdult()); },
         false, std::nullopt, false, false, 0, "sentence for " + std::string(StorageError::conflictRequiresAdult().what())},
        {"applied, the reload failed", "balanced", [](PurchaseRig& r) { r.reloadFails = true; }, false, Phase::ready(),
         false, true, 0},
        {"failed before the save, the reload failed", "balanced",
         [](PurchaseRig& r) {
             // With no reload the garage cannot look for the receipt, so it goes back to ready
             // without a note; the operation is kept all the same.
             r.faults.fault = StoreCommitPoint::beforeSave;
             r.reloadFails = true;
         },
         false, Phase::ready(), true, false, 1},
    };
    for (const auto& c : cases) {
        PurchaseRig rig;
        const auto units = rig.storedUnits();
        c.arrange(rig);
        const auto offer = rig.buy(c.vehicle);

        // One confirm sends one command under the offer's ID in every case, even when coins are
        // short: the session refuses that purchase, not the garage.
        EXPECT_EQ(rig.commands.sent, std::vector<Uuid>{offer.id}) << c.name;
        EXPECT_EQ(rig.model.garageConfirmation() ? std::optional(rig.model.garageConfirmation()->phase) : std::nullopt,
                  c.phase)
            << c.name;
        EXPECT_EQ(rig.model.pendingGarage().contains(rig.racer), c.pending) << c.name;
        EXPECT_EQ(rig.storedReceipt(offer.id), c.stored) << c.name;
        EXPECT_EQ(rig.keptLines(), c.keptLines) << c.name;
        EXPECT_EQ(rig.host.error, c.error) << c.name;
        if (c.event) {
            EXPECT_EQ(rig.model.garageEvent(), (GaragePurchaseEvent{offer.id, rig.racer, c.vehicle,
                                                                   GarageOffer::Item::vehicle(), -starterUnits}))
                << c.name;
            EXPECT_EQ(rig.host.cues, std::vector<RacerCue>{RacerCue::purchase}) << c.name;
        } else {
            EXPECT_FALSE(rig.model.garageEvent()) << c.name;
            EXPECT_TRUE(rig.host.cues.empty()) << c.name;
        }
        // Other cases leave the balance unchecked; in the already-owned one, arrange has itself
        // spent the 1600 units.
        if (c.stored) {
            EXPECT_EQ(rig.storedUnits(), units - starterUnits) << c.name;
        }
    }
}

// Three confirms of one ID: the first fails before the save, the second is saved but reports
// failure, the third repeats a finished purchase. The balance drops by 1600 units once.
TEST(GaragePurchase, ARetryUnderTheSameIDChargesOnce) {
    PurchaseRig rig;
    const auto units = rig.storedUnits();
    rig.faults.fault = StoreCommitPoint::beforeSave;
    const auto first = rig.buy("balanced");
    ASSERT_EQ(rig.model.garageConfirmation()->phase, Phase::notice(GarageOfferNote::saveFailed));

    // The sheet is closed and the same purchase opened again: it is the pending one.
    rig.model.setGarageConfirmation(std::nullopt);
    ASSERT_TRUE(rig.model.offerVehicle("balanced", rig.racer));
    // The whole offer is compared, ID and price included; a new ID would make the retry a
    // different purchase.
    EXPECT_EQ(rig.model.garageConfirmation()->offer, first);

    // This time the commit stands but reports a failure: the receipt decides.
    rig.faults.fault = StoreCommitPoint::afterSave;
    rig.model.confirmGarageOffer(first.id, rig.racer);
    EXPECT_EQ(rig.commands.sent, (std::vector<Uuid>{first.id, first.id}));
    EXPECT_FALSE(rig.model.garageConfirmation());
    EXPECT_FALSE(rig.model.pendingGarage().contains(rig.racer));
    EXPECT_EQ(rig.model.garageEvent()->id, first.id);
    EXPECT_EQ(rig.storedUnits(), units - starterUnits);
    // One line for each of the two failures, though the second purchase went through.
    EXPECT_EQ(rig.keptLines(), 2u);

    // The ledger answers the same purchase again: no second charge and no second cue.
    rig.model.setGarageConfirmation(GarageConfirmation{first, Phase::ready()});
    rig.model.confirmGarageOffer(first.id, rig.racer);
    EXPECT_EQ(rig.storedUnits(), units - starterUnits);
    EXPECT_EQ(rig.host.cues, std::vector<RacerCue>{RacerCue::purchase});
    EXPECT_EQ(rig.model.garageEvent()->id, first.id);
    EXPECT_FALSE(rig.model.garageConfirmation());
}

TEST(GaragePurchase, APendingOfferGivesWayToAFreshOneWhenThePriceChanged) {
    PurchaseRig rig;
    rig.faults.fault = StoreCommitPoint::beforeSave;
    const auto first = rig.buy("balanced");
    auto cheaper = shippedContent();
    for (auto& vehicle : cheaper.depth->garage) {
        if (vehicle.id == "balanced") vehicle.pricePoints = 90;
    }
    // The host keeps a pointer, so the changed catalogue has to stay alive while offers are made.
    rig.host.catalogue = &cheaper;
    ASSERT_TRUE(rig.model.offerVehicle("balanced", rig.racer));
    // Under the old ID the offer would still ask 1600 units; the new one asks 90 * 16 = 1440.
    EXPECT_NE(rig.model.garageConfirmation()->offer.id, first.id);
    EXPECT_EQ(rig.model.garageConfirmation()->offer.priceUnits, 90 * 16);
}

TEST(GaragePurchase, AnUpgradePlaysItsOwnCue) {
    PurchaseRig rig;
    rig.buy("balanced");
    const auto units = rig.storedUnits();
    ASSERT_TRUE(rig.model.offerUpgrade("balanced", VehicleCharacteristic::handling, rig.racer));
    const auto offer = rig.model.garageConfirmation()->offer;
    rig.model.confirmGarageOffer(offer.id, rig.racer);
    EXPECT_EQ(rig.model.garageEvent(),
              (GaragePurchaseEvent{offer.id, rig.racer, "balanced",
                                   GarageOffer::Item::upgrade(VehicleCharacteristic::handling, 1), -40 * 16}));
    EXPECT_EQ(rig.host.cues, (std::vector<RacerCue>{RacerCue::purchase, RacerCue::upgrade}));
    EXPECT_EQ(rig.storedUnits(), units - 40 * 16);
    EXPECT_EQ(rig.host.current->economy.vehicles.at("balanced").handling, 1);
}

TEST(GaragePurchase, AConfirmThatIsNotForTheOpenOfferOrTheCurrentRacerSendsNothing) {
    PurchaseRig rig;
    ASSERT_TRUE(rig.model.offerVehicle("balanced", rig.racer));
    const auto offer = rig.model.garageConfirmation()->offer;

    rig.model.confirmGarageOffer(uuid(0x1234), rig.racer);  // another offer
    EXPECT_EQ(rig.model.garageConfirmation(), (GarageConfirmation{offer, Phase::ready()}));

    rig.model.setGarageConfirmation(GarageConfirmation{offer, Phase::saving()});
    rig.model.confirmGarageOffer(offer.id, rig.racer);  // already saving
    EXPECT_EQ(rig.model.garageConfirmation(), (GarageConfirmation{offer, Phase::saving()}));

    rig.model.confirmGarageOffer(offer.id, uuid(0x99));  // another racer: the sheet closes
    EXPECT_FALSE(rig.model.garageConfirmation());

    // Without a session nothing is sent or kept.
    rig.host.session = nullptr;
    // Called directly because the sheet is closed by now and a confirm has no open offer to act
    // on.
    EXPECT_EQ(rig.model.runGarage(offer), std::nullopt);
    EXPECT_TRUE(rig.model.pendingGarage().empty());
    EXPECT_TRUE(rig.commands.sent.empty());
}

TEST(GaragePurchase, ARefusalAfterTheRacerChangedClosesTheSheet) {
    PurchaseRig rig;
    // A rule refusal can end in the changed note; here the reload puts another racer in place, so
    // the sheet closes rather than show that note to the wrong racer.
    rig.commands.refusal = std::make_exception_ptr(GameRuleError::alreadyOwned());
    rig.host.reload = [&rig] {
        rig.host.current = TestBuilders::racer(0x42, "Leo");
        return true;
    };
    rig.buy("balanced");
    EXPECT_FALSE(rig.model.garageConfirmation());
    EXPECT_TRUE(rig.model.pendingGarage().empty());
    EXPECT_EQ(rig.keptLines(), 0u);
}

}  // namespace
}  // namespace RacerUI
