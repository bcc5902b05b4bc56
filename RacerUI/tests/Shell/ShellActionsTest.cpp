/*
 * Runs the shell model's racer and grown-up actions, mostly against a real session and store, and
 * checks what a refusal or failure leaves behind. A failed action puts a general sentence in the
 * model's error, logs the exact cause and reloads the profiles; if the reload fails too, the load
 * state turns to failed. The error stays until it is cleared, so tests reset it before the next
 * action. Grown-up actions also take a grant whose scope has to cover the racer or the whole app,
 * and some of them end the grants when they succeed.
 */
#include "RacerUI/Shell/RacerShellModel.h"

#include <gtest/gtest.h>

#include <fstream>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerUI/Shell/ProfileActionErrors.h"
#include "ShellSessionSupport.h"
#include "RacerUI/Practice/PracticeModel.h"

namespace RacerUI {
namespace {

using namespace ShellTests;
using RacerStorage::AdultAccessError;
using RacerStorage::AdultScope;
using RavuzUzov::AgeBand;

// Many different failures share this sentence, so the tests also look at the log, route or profile
// to tell what happened.
const std::string general(ActionSentence::general);

TEST(ShellActions, AFailedActionIsWordedAndReloadedOnce) {
    SessionRig rig;
    const auto mia = rig.addRacer("Mia");
    rig.choose(mia);
    // A racer that is no longer current: refused before the session is asked.
    rig.model.savePreferences(RacerStorage::ProfilePreferences(), ShellTests::uuid(77));
    EXPECT_EQ(rig.model.error(), general);
    // The reload after the refusal worked, so the model is ready again and Mia is still chosen.
    EXPECT_EQ(rig.model.loadState(), RacerShellModel::LoadState::ready());
    EXPECT_EQ(rig.model.profile()->id, mia);
    // The cause goes to the log; the sentence on screen does not name it.
    EXPECT_TRUE(rig.harness.logged("error", "A racer action did not finish. StorageError.staleRevision"));

    // A success leaves the earlier sentence.
    auto preferences = RacerStorage::ProfilePreferences();
    preferences.largerText = true;
    rig.model.savePreferences(preferences, mia);
    // A later success must not wipe a sentence that may not have been read yet.
    EXPECT_EQ(rig.model.error(), general);
    EXPECT_TRUE(rig.model.profile()->settings.largerText);
}

TEST(ShellActions, ASecondFailedReloadShowsRecoveryAndTheFirstErrorsSentence) {
    SessionRig rig;
    const auto mia = rig.addRacer("Mia");
    rig.choose(mia);
    // Taken while the store still works, so that its refusal at the end comes from the failed
    // reload and not from how it was made.
    const auto grant = rig.appGrant();
    rig.model.setRoute(RacerRoute::adult);
    // Closing the store makes the action fail and then the reload after it, which is the double
    // failure this test needs.
    rig.store->close();
    rig.model.completeIntro();
    // The two failures are kept apart: the error holds the sentence of the action, and the load
    // state holds the one for the failed refresh.
    EXPECT_EQ(rig.model.error(), general);
    EXPECT_EQ(rig.model.loadState(), RacerShellModel::LoadState::failed(std::string(ActionSentence::refreshFailed)));
    EXPECT_FALSE(rig.model.profile());
    // Racers that could not be read again are not left on show, and the route leaves the
    // grown-ups' area.
    EXPECT_TRUE(rig.model.profiles().empty());
    EXPECT_EQ(rig.model.route(), RacerRoute::home);
    // The grant was valid for the whole app, so a throw here means that it was ended.
    EXPECT_THROW(rig.model.access().authorize(grant, AdultScope::app()), AdultAccessError);
    EXPECT_TRUE(rig.harness.logged("error", "A racer action did not finish. StorageError.accountChanged"));
    EXPECT_TRUE(rig.harness.logged("error",
                                   "Profiles could not be refreshed after an action failed. StorageError.accountChanged"));
}

TEST(ShellActions, WithoutASessionTheStaleCheckStillSpeaks) {
    RacerShellModel model(RavuzUzov::RacerTheme::street);
    // No racer is current, so the id is stale. That check comes before the one for a session, and
    // therefore an error appears.
    model.savePreferences(RacerStorage::ProfilePreferences(), ShellTests::uuid(1));
    EXPECT_EQ(model.error(), general);
    // Without this reset the old sentence would remain and hide that the next call says nothing.
    model.setError(std::nullopt);
    // Unlike saving preferences, this action returns quietly when there is no session.
    model.setSavingsGoal(std::string("speed"), ShellTests::uuid(1));
    EXPECT_FALSE(model.error());
}

TEST(ShellActions, SelectingNobodySavesTypedAnswersFirstAndGoesHome) {
    SessionRig rig;
    const auto mia = rig.addRacer("Mia");
    rig.choose(mia);
    rig.model.setRoute(RacerRoute::garage);
    // The choice is in memory and has not been saved. Selecting nobody has to save it before the
    // racer is let go.
    rig.model.practice().setPracticeChoices({{mia, RavuzUzov::PracticeSelection{}}});
    rig.model.selectProfile(std::nullopt);
    EXPECT_FALSE(rig.model.profile());
    EXPECT_EQ(rig.model.route(), RacerRoute::home);
    ASSERT_TRUE(rig.model.practice().savedPracticeMetadata());
    EXPECT_EQ(rig.model.practice().savedPracticeMetadata()->choices.size(), 1u);
    EXPECT_FALSE(rig.model.error());
}

TEST(ShellActions, AvatarSymbolsPlayOnlyForAChange) {
    SessionRig rig;
    const auto mia = rig.addRacer("Mia");  // avatar-1
    rig.choose(mia);
    // A reference to the recording, so the checks below see calls added later. Nothing clears it
    // between steps.
    auto& calls = rig.recorded.audio->calls;

    // An unknown symbol is ignored without an error, a sound or a change.
    rig.model.setAvatarSymbol("unicorn-that-does-not-exist", mia);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(rig.model.error());
    EXPECT_EQ(rig.model.profile()->settings.avatar, "avatar-1");

    const auto before = rig.store->liveState(mia).updatedAt;
    // The time has to move on, or a repeated save could carry the same timestamp and the check
    // below could not see it.
    rig.harness.clock.advance(100);
    rig.model.setAvatarSymbol("avatar-1", mia);
    EXPECT_TRUE(calls.empty());
    EXPECT_NE(rig.store->liveState(mia).updatedAt, before);  // saved all the same

    rig.model.setAvatarSymbol("avatar-2", mia);
    // The list holds exactly one cue, so the two earlier calls really were silent.
    EXPECT_EQ(calls, std::vector<std::string>{"playCue select"});
    EXPECT_EQ(rig.model.profile()->settings.avatar, "avatar-2");
    EXPECT_FALSE(rig.model.error());
}

TEST(ShellActions, ARefusedVehicleChoicePlaysNothing) {
    SessionRig rig;
    const auto mia = rig.addRacer("Mia");
    rig.choose(mia);
    // A new racer is refused this vehicle. The error is set, and the sound for a choice must not
    // be heard.
    rig.model.performGarageCommand("legend-speed", mia);
    EXPECT_EQ(rig.model.error(), general);
    EXPECT_TRUE(rig.recorded.audio->calls.empty());
}

// A grown-up's recovery from an archive damaged in any way (cut short, a byte of its
// compressed rows changed at the start or in the middle, JSON of the wrong shape) shows the
// action's sentence and keeps the store in use.
TEST(ShellGrownUps, RecoveryFromADamagedArchiveIsWordedAndKeepsTheStoreInUse) {
    SessionRig rig;
    const auto mia = rig.addRacer("Mia");
    rig.choose(mia);
    // Waits until the backup is on disk, because the file is read straight afterwards.
    rig.store->writeBackupAndWait();
    const auto archivePath = rig.store->directory() / RacerStorage::RacerStore::backupFileName;
    const std::string archive = OrreryCore::Testing::readFile(archivePath);
    // The search text is 11 characters long, so `rows` is the position of the first character of
    // the archive's value.
    const std::size_t rows = archive.find("\"archive\":\"") + 11;
    const auto changedAt = [&archive](std::size_t at) {
        std::string changed = archive;
        // The result differs from the original whatever was there: an A becomes B and anything
        // else becomes A. Length and quotes stay intact, so the damage lies in the data and not in
        // the JSON around it.
        changed[at] = changed[at] == 'A' ? 'B' : 'A';
        return changed;
    };
    std::string wrongShape = archive;
    // Replaces the 10 characters of `"format":3` by a quoted 3, which is still valid JSON but has
    // the wrong type.
    wrongShape.replace(wrongShape.find("\"format\":3"), 10, "\"format\":\"3\"");
    rig.model.setRoot(rig.folder.path());
    rig.model.setScope(RacerStorage::StoreTests::localTestScope());

    // The third case changes the character halfway between the start of the value and its closing
    // quote.
    for (const std::string& damaged : {archive.substr(0, archive.size() / 2), changedAt(rows + 1),
                                       changedAt((rows + archive.find('"', rows)) / 2), wrongShape}) {
        SCOPED_TRACE(damaged.substr(0, 40));
        // The temporary stream is closed at the end of this statement, so the damaged file is
        // complete before recovery reads it.
        std::ofstream(archivePath, std::ios::binary | std::ios::trunc) << damaged;
        // Clears the sentence of the previous case; otherwise a recovery that reported nothing
        // would still pass.
        rig.model.setError(std::nullopt);
        rig.model.recoverLocalBackup(rig.appGrant());
        EXPECT_EQ(rig.model.error(), general);
        // The same store and session objects are expected, not reopened ones with equal contents.
        EXPECT_EQ(rig.model.store(), rig.store);
        EXPECT_EQ(rig.model.session(), rig.session);
        EXPECT_EQ(rig.model.loadState(), RacerShellModel::LoadState::ready());
        EXPECT_FALSE(rig.model.notice());
        EXPECT_EQ(rig.model.profile()->id, mia);
    }
}

TEST(ShellGrownUps, CreatingTrimsTheNameSelectsTheRacerAndEndsTheGrants) {
    SessionRig rig;
    rig.model.setRoute(RacerRoute::adult);
    const auto grant = rig.appGrant();
    // Spaces in front and a line break at the end cover trimming on both sides; the space inside
    // the name has to stay.
    rig.model.createProfile("  Ada Lovelace\n", "avatar-3", AgeBand::fourToSix, grant);
    EXPECT_FALSE(rig.model.error());
    ASSERT_TRUE(rig.model.profile());
    EXPECT_EQ(rig.model.profile()->settings.name, "Ada Lovelace");
    EXPECT_EQ(rig.model.profile()->settings.avatar, "avatar-3");
    EXPECT_EQ(rig.model.route(), RacerRoute::home);
    // The same grant was accepted a moment ago, so creating a racer ended it and a second one
    // needs a new grant.
    EXPECT_THROW(rig.model.access().authorize(grant, AdultScope::app()), AdultAccessError);
}

TEST(ShellGrownUps, SeedsAreNeverZero) {
    RacerShellModel model(RavuzUzov::RacerTheme::street);
    const std::uint8_t zeros[] = {0};
    RavuzUzov::SequenceRandomSource smallest(zeros);
    model.seedRandom = &smallest;
    // The seed is the drawn value plus one, so a draw of 0 gives 1.
    EXPECT_EQ(model.drawPracticeSeed(), 1u);
    // The largest value is drawn again: uniform over 1 … 2^64 − 1.
    const std::uint8_t largestThenFive[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 5};
    RavuzUzov::SequenceRandomSource largest(largestThenFive);
    model.seedRandom = &largest;
    // Adding one to the largest value would wrap round to 0, so that draw is thrown away. The next
    // one is 5 and gives 6.
    EXPECT_EQ(model.drawPracticeSeed(), 6u);
    const std::uint8_t almostLargest[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE};
    RavuzUzov::SequenceRandomSource almost(almostLargest);
    model.seedRandom = &almost;
    // One below the largest value is still accepted and gives the highest possible seed.
    EXPECT_EQ(model.drawPracticeSeed(), std::numeric_limits<std::uint64_t>::max());
}

TEST(ShellGrownUps, AProfileGrantCreatesNothing) {
    SessionRig rig;
    const auto mia = rig.addRacer("Mia");
    rig.choose(mia);
    // A grant for one racer does not cover creating another; that takes the scope of the whole
    // app.
    rig.model.createProfile("Ada", "avatar-3", AgeBand::fourToSix, rig.model.access().grant(AdultScope::profile(mia)));
    EXPECT_EQ(rig.model.error(), general);
    EXPECT_EQ(rig.names(), std::vector<std::string>{"Mia"});
    EXPECT_EQ(rig.model.profile()->id, mia);
}

TEST(ShellGrownUps, StaleOrMissingRacersChangeNothing) {
    SessionRig rig;
    const auto mia = rig.addRacer("Mia");
    const auto leo = rig.addRacer("Leo");
    rig.choose(mia);
    // Leo exists but is not current, and the second id is missing. Both are refused even with a
    // grant for the whole app, so the grant is not the reason.
    for (const std::optional<RavuzUzov::Uuid>& id : {std::optional(leo), std::optional<RavuzUzov::Uuid>()}) {
        rig.model.setError(std::nullopt);
        rig.model.updateIdentity("Zed", "avatar-2", id, rig.appGrant());
        EXPECT_EQ(rig.model.error(), general);
    }
    EXPECT_EQ(rig.names(), (std::vector<std::string>{"Leo", "Mia"}));

    rig.model.setError(std::nullopt);
    // For the current racer a grant limited to that profile is enough, and the new name is trimmed
    // as it is on creation.
    rig.model.updateIdentity(" Mika ", "avatar-2", mia, rig.model.access().grant(AdultScope::profile(mia)));
    EXPECT_FALSE(rig.model.error());
    EXPECT_EQ(rig.model.profile()->settings.name, "Mika");

    rig.model.saveMathLimits(AgeBand::tenAndOlder, 10, {RavuzUzov::PracticeSelection{}}, mia, rig.appGrant());
    EXPECT_FALSE(rig.model.error());
    // The multiplier is held in quarters, so 10 stands for 2.5.
    EXPECT_EQ(rig.model.profile()->settings.multiplier.quarterUnits(), 10);
    EXPECT_EQ(rig.model.practice().allowedPracticeSelections(), std::set{RavuzUzov::PracticeSelection{}});
}

TEST(ShellGrownUps, ADeleteThatFailsKeepsTheRouteOneThatWorksGoesHome) {
    SessionRig rig;
    const auto mia = rig.addRacer("Mia");
    const auto leo = rig.addRacer("Leo");
    rig.choose(mia);
    rig.model.setRoute(RacerRoute::garage);
    // The grant belongs to Leo, so it does not allow Mia to be deleted. The route and the current
    // racer have to stay as they were.
    rig.model.deleteProfile(mia, rig.model.access().grant(AdultScope::profile(leo)));
    EXPECT_EQ(rig.model.error(), general);
    EXPECT_EQ(rig.model.route(), RacerRoute::garage);
    EXPECT_EQ(rig.model.profile()->id, mia);

    rig.model.setError(std::nullopt);
    // The grant for the app covers any racer. Deleting the current one leaves nobody chosen, and
    // Leo is not picked instead.
    rig.model.deleteProfile(mia, rig.appGrant());
    EXPECT_FALSE(rig.model.error());
    EXPECT_EQ(rig.model.route(), RacerRoute::home);
    EXPECT_FALSE(rig.model.profile());
    EXPECT_EQ(rig.names(), std::vector<std::string>{"Leo"});
}

TEST(ShellGrownUps, WithoutAStoreOnlyCreatingComplains) {
    RacerShellModel model(RavuzUzov::RacerTheme::street);
    auto state = racer(1);
    model.setProfile(state);
    const auto grant = model.access().grant(AdultScope::app());
    // The racer matches and the grant is given, so the missing store alone stops this call, and it
    // does so quietly.
    model.saveMathLimits(AgeBand::fourToSix, 8, {}, state.id, grant);
    EXPECT_FALSE(model.error());
    // Creating reports the failure, so the grown-up learns that no profile was made.
    model.createProfile("Ada", "avatar-1", AgeBand::fourToSix, grant);
    EXPECT_EQ(model.error(), general);
}

}  // namespace
}  // namespace RacerUI
