// The profile session over a real store: command routing by family, settings changes under
// fresh command ids, avatar and name rules, grown-up checks, when grants end, and that every
// failure leaves it as its one error, damaged recovery archives included.

#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/tests/Store/RacerStoreTestSupport.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RacerStorage {
namespace {

namespace fs = std::filesystem;
using OrreryCore::Testing::TestFolder;
using ProfileTests::uuid;
using RavuzUzov::Uuid;
using namespace StoreTests;
using Kind = ProfileCommand::Kind;

// The session's error of `body`, if any; any other type thrown fails the test by escaping.
std::optional<SessionError> sessionErrorOf(const std::function<void()>& body) {
    // Catches by the session's own type alone. A StorageError that got past the session unwrapped
    // would escape here and fail the test, so every use of this helper also checks the wrapping.
    try {
        body();
    } catch (const SessionError& error) {
        return error;
    }
    return std::nullopt;
}

// The store's error behind the session's error of `body`, if any.
std::optional<StorageError> storeCauseOf(const std::function<void()>& body) {
    // An empty result normally means the body succeeded. A session error with some other cause
    // also gives an empty result, but the EXPECT_TRUE below records a failure first, so it cannot
    // pass for success.
    const auto error = sessionErrorOf(body);
    if (!error) return std::nullopt;
    const auto cause = error->causeAs<StorageError>();
    EXPECT_TRUE(cause) << "not a store error: " << error->what();
    return cause;
}

// Both the kind and the cause must match. A body that succeeds, or that fails for a reason of the
// store's, gives false, so EXPECT_TRUE on this proves that the grant check was what stopped the
// call.
bool refusedAccess(const std::function<void()>& body) {
    const auto error = sessionErrorOf(body);
    return error && error->kind == SessionError::Kind::notAuthorized &&
           error->causeAs<AdultAccessError>() == AdultAccessError::authorizationRequired();
}

// One command of every case, in the order of the cases.
std::vector<ProfileCommand> oneOfEachCase() {
    using C = ProfileCommand;
    // The ids 0x50 to 0x52 belong to no problem, race or postcard the fixture made. That suits the
    // routing test, which cares whether a command gets past the family check and not whether it
    // then succeeds.
    return {
        C::NextProblem{},       C::SubmitAnswer{uuid(0x50), 3}, C::ShowAnswer{uuid(0x50)},
        C::UpdateSettings{ProfileTests::settings()},             C::SetSavingsGoal{std::nullopt},
        C::SelectVehicle{"balanced"},                            C::BuyVehicle{"balanced"},
        C::BuyUpgrade{},        C::StartRace{},                  C::SettleRace{uuid(0x51)},
        C::DeleteProfile{},     C::BuyItems{},                   C::StartRaceWithItems{},
        C::BuyCosmetic{"x"},    C::BuyShine{"balanced", 1},      C::SetLook{},
        C::SetProfileLook{},    C::RemovePostcard{uuid(0x52)},
    };
}

// Members are destroyed in reverse order, so the session goes before the access controller and the
// store it was built over, and the root folder goes last. Keep the declarations in this order.
// GoogleTest builds a new fixture for each test, so no racers or grants carry over.
struct RacerProfileSessionTest : ::testing::Test {
    RacerProfileSessionTest() {
        store = harness.open(folder);
        // Counts the store's reports of local changes. Tests compare the count before and after a
        // call to see whether anything was written.
        store->setOnLocalChange([this] { ++localChanges; });
        session.emplace(*store, access);
        store->createProfile(mia, ProfileTests::settings(), 1);
        store->createProfile(ben, ProfileTests::settings(), 2);
        // Creating the two racers goes through the same store and may already have been counted;
        // resetting here lets tests state exact numbers of their own changes.
        localChanges = 0;
    }
    // Reads through the session and not the store, so it also throws the session's error for a
    // deleted racer.
    ProfileSettings settingsOf(const Uuid& id) { return session->profileState(id).settings; }

    TestFolder root;
    fs::path folder = root / "main";
    StoreHarness harness;
    std::unique_ptr<RacerStore> store;
    AdultAccessController access;
    std::optional<RacerProfileSession> session;
    int localChanges = 0;
    const Uuid mia = uuid(1);
    const Uuid ben = uuid(2);
};

TEST_F(RacerProfileSessionTest, EachPathAdmitsOnlyItsFamilyAndRefusesTheRestBeforeTheStore) {
    using Family = RacerProfileSession::CommandFamily;
    using Path = MutationReceipt (RacerProfileSession::*)(const Uuid&, const Uuid&, const ProfileCommand&);
    // Pairs each family with its member function and the exact refusal text, so one loop can try
    // all 18 commands on all four paths: 72 calls, of which 16 are admitted.
    const struct {
        Family family;
        Path path;
        const char* refusal;
    } paths[] = {
        {Family::practice, &RacerProfileSession::performPractice, "Only practice commands use this path."},
        {Family::garage, &RacerProfileSession::performGarage, "Only garage commands use this path."},
        {Family::race, &RacerProfileSession::performRace, "Only race commands use this path."},
        {Family::album, &RacerProfileSession::performAlbum, "Only album commands use this path."},
    };
    // Lists 3 + 9 + 3 + 1 = 16 kinds. The remaining two, updateSettings and deleteProfile, belong
    // to none of these families and must be refused on all four paths.
    const std::map<Family, std::set<Kind>> families = {
        {Family::practice, {Kind::nextProblem, Kind::submitAnswer, Kind::showAnswer}},
        {Family::garage,
         {Kind::setSavingsGoal, Kind::selectVehicle, Kind::buyVehicle, Kind::buyUpgrade, Kind::buyItems,
          Kind::buyCosmetic, Kind::buyShine, Kind::setLook, Kind::setProfileLook}},
        {Family::race, {Kind::startRace, Kind::settleRace, Kind::startRaceWithItems}},
        {Family::album, {Kind::removePostcard}},
    };
    const auto commands = oneOfEachCase();
    // Stops the test if the sample list changes size, since the loops below would otherwise
    // quietly cover fewer or other cases than the table of families describes.
    ASSERT_EQ(commands.size(), 18u);
    const auto before = store->liveState(mia);
    int id = 0x1000;
    for (const auto& path : paths) {
        for (const auto& command : commands) {
            const std::string name(ProfileCommand::caseName(command.kind()));
            const bool admitted = families.at(path.family).contains(command.kind());
            // familyOf has to agree with the table as well as the paths do. For the two kinds
            // outside the table it must equal none of the four families.
            EXPECT_EQ(RacerProfileSession::familyOf(command.kind()) == path.family, admitted) << name;
            // Taken again for each command, because an admitted command earlier in the loop may
            // have moved the heads or the count.
            const auto headsBefore = store->index().heads;
            const int changesBefore = localChanges;
            // The store or the rules may refuse an admitted sample command for their own reasons.
            const auto caught = sessionErrorOf([&] { ((*session).*(path.path))(mia, uuid(++id), command); });
            // Success and causes of other types both become empty here. That is enough for an
            // admitted command but fails the comparison for a refused one.
            const std::optional<StorageError> error = caught ? caught->causeAs<StorageError>() : std::nullopt;
            if (admitted) {
                EXPECT_NE(error, StorageError::invalid(path.refusal)) << name;
            } else {
                // The message shows which check refused the command; the unchanged heads and
                // change count show that it was refused before anything was written.
                EXPECT_EQ(error, StorageError::invalid(path.refusal)) << name;
                EXPECT_EQ(store->index().heads, headsBefore) << name;
                EXPECT_EQ(localChanges, changesBefore) << name;
            }
        }
    }
    // The deletion and the settings change in particular left the racer as it was.
    const auto after = store->liveState(mia);
    // Compares the deletion mark and the settings only, since admitted commands may rightly have
    // changed the rest of Mia's state.
    EXPECT_FALSE(after.deletedAt);
    EXPECT_EQ(after.settings, before.settings);
}

TEST_F(RacerProfileSessionTest, ACommandIDAppliesItsCommandOnce) {
    const ProfileCommand next(ProfileCommand::NextProblem{});
    // The first call does the work. Sending the same id and command again returns an equal receipt
    // and leaves the state as it was, so a caller that is unsure whether a command arrived can
    // repeat it.
    const auto first = session->performPractice(mia, uuid(0x60), next);
    const auto state = store->liveState(mia);
    EXPECT_EQ(session->performPractice(mia, uuid(0x60), next), first);
    EXPECT_EQ(store->liveState(mia), state);
    // The same id with a different command is an error and not a repeat. ShowAnswer is also a
    // practice command, so the family check lets it through and the id is what gets refused.
    EXPECT_EQ(storeCauseOf([&] { session->performPractice(mia, uuid(0x60), ProfileCommand::ShowAnswer{uuid(9)}); }),
              StorageError::duplicateID());
}

TEST_F(RacerProfileSessionTest, AvatarSymbolsAreCheckedAfterTheRacerIsRead) {
    std::string emoji80;
    // Eighty characters of four bytes each make 320 bytes. Accepting this and refusing it with one
    // "a" added shows that the limit of 80 counts characters and not bytes.
    for (int i = 0; i < 80; ++i) emoji80 += "\U0001F697";
    const struct {
        std::string symbol;
        bool accepted;
    } cases[] = {
        {"", false}, {std::string(80, 'a'), true}, {std::string(81, 'a'), false},
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", true},  // one family emoji is one character
        {emoji80, true}, {emoji80 + "a", false},
        {"car\xff", false},  // not UTF-8: no characters to count
    };
    for (const auto& c : cases) {
        const auto error = storeCauseOf([&] { session->setAvatar(mia, c.symbol); });
        if (c.accepted) {
            // An empty cause means that setAvatar succeeded. No grant is passed, so changing just
            // the avatar needs none.
            EXPECT_EQ(error, std::nullopt) << c.symbol;
            EXPECT_EQ(settingsOf(mia).avatar, c.symbol);
        } else {
            EXPECT_EQ(error, StorageError::invalid("Invalid symbol.")) << c.symbol;
        }
    }
    const auto grant = access.grant(AdultScope::app());
    session->deleteProfile(ben, grant);
    // The empty symbol is invalid too, yet the answer is deletedProfile: the racer is looked up
    // first. Swapping the two checks would change the error a caller sees here.
    EXPECT_EQ(storeCauseOf([&] { session->setAvatar(ben, ""); }), StorageError::deletedProfile());
    EXPECT_EQ(storeCauseOf([&] { session->setAvatar(uuid(0x70), "x"); }), StorageError::profileNotFound());
}

TEST_F(RacerProfileSessionTest, SettingsChangesReplaceOnlyTheirOwnFieldsUnderFreshCommandIDs) {
    const auto grant = access.grant(AdultScope::profile(mia));
    const auto original = settingsOf(mia);
    // Surrounding whitespace, the newline included, is trimmed from the name while the space
    // inside it stays.
    session->updateNameAndAvatar(mia, "  Ada Lovelace \n", "star.fill", grant);
    // This copy collects each accepted change and is compared whole after each one, so a call that
    // touched a field outside its own part would show up.
    auto expected = original;
    expected.name = "Ada Lovelace";
    expected.avatar = "star.fill";
    EXPECT_EQ(settingsOf(mia), expected);
    // A name of three spaces is empty once trimmed and is refused. Even with a valid grant it must
    // not add to the transactions counted at the end.
    EXPECT_EQ(storeCauseOf([&] { session->updateNameAndAvatar(mia, "   ", "star.fill", grant); }),
              StorageError::invalid("Invalid profile settings."));

    // Built from the original settings, before the name changed. Since applyTo copies the
    // preference fields alone, the new name and avatar must survive in both the stored and the
    // expected settings.
    ProfilePreferences preferences(original);
    preferences.soundEnabled = false;
    preferences.largerText = true;
    session->setPreferences(mia, preferences);  // no grant needed
    preferences.applyTo(expected);
    EXPECT_EQ(settingsOf(mia), expected);

    const ProfileRestrictions restrictions(RavuzUzov::AgeBand::fourToSix, RavuzUzov::EffortMultiplier::create(6),
                                           {RavuzUzov::PracticeSelection{}});
    EXPECT_TRUE(refusedAccess([&] { session->setRestrictions(ben, restrictions, grant); }));  // a grant for Mia
    EXPECT_TRUE(refusedAccess([&] { session->updateNameAndAvatar(ben, "Ben", "x", grant); }));
    session->setRestrictions(mia, restrictions, grant);
    restrictions.applyTo(expected);
    EXPECT_EQ(settingsOf(mia), expected);
    // Reads the restrictions back out of the stored settings, which checks the opposite direction
    // to applyTo.
    EXPECT_EQ(ProfileRestrictions(settingsOf(mia)), restrictions);
    // Same age band and multiplier as the accepted restrictions but no practice selections, so the
    // empty list is the one thing that can cause the refusal.
    const ProfileRestrictions noSelections(restrictions.ageBand, restrictions.multiplier, {});
    EXPECT_EQ(storeCauseOf([&] { session->setRestrictions(mia, noSelections, grant); }),
              StorageError::invalid("Invalid profile settings."));
    // Ben was refused with Mia's grant above; an app grant covers him without being tied to his
    // id.
    session->setRestrictions(ben, restrictions, access.grant(AdultScope::app()));

    session->setSavingsGoal(mia, "speed");
    EXPECT_EQ(store->liveState(mia).savingsGoalVehicleID, "speed");
    // Each accepted change was one command under an id of its own: four for Mia, one for Ben.
    EXPECT_EQ(store->liveState(mia).transactions.size(), 4u);
    // Mia's four are the name with avatar, the preferences, the restrictions and the savings goal;
    // Ben's one is his restrictions. The four refused calls added nothing, so the store reported 4
    // + 1 = 5 changes.
    EXPECT_EQ(localChanges, 5);
}

TEST_F(RacerProfileSessionTest, NewRacersNeedAnAppGrantAndAreNotSelected) {
    // A grant for one racer does not stretch to creating another, because the new racer is not the
    // one it was given for.
    const auto forMia = access.grant(AdultScope::profile(mia));
    EXPECT_TRUE(refusedAccess([&] { session->createProfile(ProfileTests::settings(), 7, forMia); }));
    const auto state = session->createProfile(ProfileTests::settings(), 7, access.grant(AdultScope::app()));
    EXPECT_NE(state.id, mia);
    EXPECT_EQ(session->profileState(state.id), state);
    EXPECT_EQ(session->appMetadata().lastProfileID, std::nullopt);
    // Mia, Ben and the new racer. The refused attempt above left no racer behind, or there would
    // be four.
    EXPECT_EQ(session->profileSummaries().size(), 3u);
    // Creating a racer leaves existing grants in force, unlike choosing or deleting one.
    EXPECT_TRUE(access.holds(forMia, AdultScope::profile(mia)));
}

TEST_F(RacerProfileSessionTest, ChoosingAnotherRacerEndsEveryGrant) {
    // Issues a new grant before running the body and asks about it afterwards. Each call needs its
    // own grant because an earlier body may have ended the last one.
    const auto grantStays = [&](const std::function<void()>& body) {
        const auto grant = access.grant(AdultScope::app());
        body();
        return access.holds(grant, AdultScope::app());
    };
    EXPECT_TRUE(grantStays([&] { session->selectProfile(std::nullopt); }));  // none was stored
    // What counts is whether the stored choice changes. None to Mia ends the grant, Mia to Mia
    // keeps it, Mia to Ben ends it, and Ben to none ends it too.
    EXPECT_FALSE(grantStays([&] { session->selectProfile(mia); }));
    EXPECT_TRUE(grantStays([&] { session->selectProfile(mia); }));
    EXPECT_FALSE(grantStays([&] { session->selectProfile(ben); }));
    EXPECT_FALSE(grantStays([&] { session->selectProfile(std::nullopt); }));
    EXPECT_EQ(session->appMetadata().lastProfileID, std::nullopt);
    // Puts Ben back as the chosen racer, so that the refused choice of Mia below has a stored
    // value it must leave alone.
    session->selectProfile(ben);

    // A deleted racer is refused before anything changes, grants included.
    session->deleteProfile(mia, access.grant(AdultScope::app()));
    EXPECT_TRUE(grantStays([&] {
        EXPECT_EQ(storeCauseOf([&] { session->selectProfile(mia); }), StorageError::deletedProfile());
    }));
    EXPECT_EQ(session->appMetadata().lastProfileID, ben);

    // The second call must be harmless, and completing the onboarding must not disturb the chosen
    // racer: the result still names Ben.
    session->completeOnboarding();
    session->completeOnboarding();
    EXPECT_EQ(session->appMetadata(), (LocalAppMetadata{ben, true}));
}

TEST_F(RacerProfileSessionTest, DeletionRevokesGrantsAfterEveryAuthorizedAttempt) {
    // Mia is chosen now so that her deletion at the end has a stored last racer to clear.
    session->selectProfile(mia);
    const auto forBen = access.grant(AdultScope::profile(ben));
    // A refused grant changes nothing and ends no grant.
    EXPECT_TRUE(refusedAccess([&] { session->deleteProfile(mia, forBen); }));
    EXPECT_TRUE(access.holds(forBen, AdultScope::profile(ben)));
    EXPECT_FALSE(store->liveState(mia).deletedAt);

    // An authorized deletion the store refuses still ends every grant.
    const auto app = access.grant(AdultScope::app());
    // The app grant passes the access check, so the failure comes from the store, which does not
    // know the racer. The grants end even so, both the one used and Ben's unrelated one.
    EXPECT_EQ(storeCauseOf([&] { session->deleteProfile(uuid(0x70), app); }), StorageError::profileNotFound());
    EXPECT_FALSE(access.holds(app, AdultScope::app()));
    EXPECT_FALSE(access.holds(forBen, AdultScope::profile(ben)));

    // Deleting the last racer clears it.
    session->deleteProfile(mia, access.grant(AdultScope::profile(mia)));
    EXPECT_EQ(session->appMetadata().lastProfileID, std::nullopt);
    EXPECT_EQ(storeCauseOf([&] { session->profileState(mia); }), StorageError::deletedProfile());
    EXPECT_EQ(session->profileSummaries().size(), 1u);
}

TEST_F(RacerProfileSessionTest, ChoosingASaveNeedsAGrantForTheRacer) {
    const auto forBen = access.grant(AdultScope::profile(ben));
    // Only the racer differs between this call and the next, so the refusal here comes from the
    // grant. With Ben's own racer the call gets as far as the store, which answers staleRevision
    // for the made-up id.
    EXPECT_TRUE(refusedAccess([&] { session->choose(mia, uuid(0x80), {uuid(0x80)}, forBen); }));
    EXPECT_EQ(storeCauseOf([&] { session->choose(ben, uuid(0x80), {uuid(0x80)}, forBen); }),
              StorageError::staleRevision());
}

TEST_F(RacerProfileSessionTest, RecoveryNeedsAnAppGrantBeforeAnythingIsRead) {
    // Read before closing, as the reference for the recovered store at the end.
    const auto state = store->liveState(mia);
    store->close();  // writes the archive
    const fs::path destination = root / "recovered-1";
    const auto forMia = access.grant(AdultScope::profile(mia));
    // recover is called on the class, with no session open, so the controller and the grant are
    // passed in. Mia's own grant is too narrow, because an archive holds more than one racer.
    EXPECT_TRUE(refusedAccess([&] {
        RacerProfileSession::recover(folder / "backup.json", destination, localTestScope(), "device-2", access, forMia,
                                     harness.environment(), harness.options());
    }));
    // The refused call must not even create the destination folder, which also leaves the same
    // path free for the authorized call below.
    EXPECT_FALSE(fs::exists(destination));

    auto recovered = RacerProfileSession::recover(folder / "backup.json", destination, localTestScope(), "device-2",
                                                  access, access.grant(AdultScope::app()), harness.environment(),
                                                  harness.options());
    // Recovery under another device name gives back Mia's state exactly as it was before the store
    // was closed.
    EXPECT_EQ(recovered->liveState(mia), state);
    recovered->close();
}

// Damaged archives fail in the decoders, the decompressor or the store's own checks; each
// leaves the session as its error, with the cause's text, and the source as it was.
TEST_F(RacerProfileSessionTest, ADamagedRecoveryArchiveFailsWithTheSessionsErrorAndItsCause) {
    store->close();  // writes the archive
    const std::string archive = OrreryCore::Testing::readFile(folder / "backup.json");
    // The searched text is 11 characters long, so rows is the index of the first Base64 character.
    // Base64 has no quotation mark, so the next one ends the value.
    const std::size_t rows = archive.find("\"archive\":\"") + 11;
    const std::size_t rowsEnd = archive.find('"', rows);
    // Makes sure that there are more than eight characters, which keeps both rows + 1 and the
    // midpoint inside the compressed rows.
    ASSERT_LT(rows + 8, rowsEnd);
    // One Base64 character of the compressed rows changed: near the start the decompressor
    // fails, in the middle the checksum.
    const auto changedAt = [&archive](std::size_t at) {
        // Works on a copy. An 'A' becomes 'B' and anything else becomes 'A', so the character
        // really changes and is still valid Base64; the fault is then left for a later step to
        // find.
        std::string changed = archive;
        changed[at] = changed[at] == 'A' ? 'B' : 'A';
        return changed;
    };
    std::string formatAsText = archive;
    ASSERT_NE(formatAsText.find("\"format\":3"), std::string::npos);
    // Replaces the ten characters of the number form with a string. The result is still
    // well-formed JSON, so only the member's type is wrong.
    formatAsText.replace(formatAsText.find("\"format\":3"), 10, "\"format\":\"3\"");

    const struct {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"cut in half", archive.substr(0, archive.size() / 2)},
        {"a byte at the start of the compressed rows changed", changedAt(rows + 1)},
        {"a byte in the middle of the compressed rows changed", changedAt((rows + rowsEnd) / 2)},
        {"the format as text", formatAsText},
        {"an array", "[1]"},
    };
    int attempt = 0;
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.name);
        // A new source and destination for each case, so nothing left by one attempt can influence
        // the next.
        const fs::path source = root / ("damaged-" + std::to_string(++attempt));
        fs::create_directories(source);
        // The unnamed stream is closed at the end of this statement, so the bytes are on file
        // before recover reads them. Binary mode prevents newline translation, which the byte
        // comparison below depends on.
        std::ofstream(source / "backup.json", std::ios::binary) << c.bytes;
        const fs::path destination = root / ("recovered-" + std::to_string(attempt));
        // The grant is valid, so the error cannot come from the access check; the kind below must
        // be failed and not notAuthorized.
        const auto error = sessionErrorOf([&] {
            RacerProfileSession::recover(source / "backup.json", destination, localTestScope(), "device-2", access,
                                         access.grant(AdultScope::app()), harness.environment(), harness.options());
        });
        // Asserted, because the next lines dereference the error. A damaged archive that was
        // accepted ends the whole test here.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, SessionError::Kind::failed);
        EXPECT_TRUE(error->cause);
        EXPECT_FALSE(std::string(error->what()).empty());
        EXPECT_EQ(OrreryCore::Testing::readFile(source / "backup.json"), c.bytes);
        // Looks for the database file and not the folder: a failed recovery may leave a folder
        // behind, but no store that could later be opened as if it were complete.
        EXPECT_FALSE(fs::exists(destination / "Racer.sqlite"));
    }
}

}  // namespace
}  // namespace RacerStorage
