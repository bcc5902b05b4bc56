// The per-device "local:" entries in a real store: empty values for missing entries, the
// restriction to live racers on read with the bytes kept, the save limits with the stored
// entry kept, the last racer of the app metadata, closed and blocked stores, no cloud send,
// and the entries in the recovery archive.

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreBackup.h"
#include "RacerStorage/tests/Store/RacerStoreTestSupport.h"

namespace RacerStorage {
namespace {

namespace fs = std::filesystem;
using OrreryCore::Testing::TestFolder;
using ProfileTests::uuid;
using RavuzUzov::Uuid;
using namespace StoreTests;

// Gives each test a real store in its own folder with two live racers. The order of the members
// matters: `folder` is built from `root`, and `store` comes after both `root` and `harness`, so it
// is destroyed before them.
struct LocalEntriesStoreTest : ::testing::Test {
    LocalEntriesStoreTest() {
        store = harness.open(folder);
        store->setOnLocalChange([this] { ++localChanges; });
        store->createProfile(alive, ProfileTests::settings(), 1);
        store->createProfile(gone, ProfileTests::settings(), 2);
        // The callback is already set while the racers are created, so the count is reset to leave
        // set-up out of what the tests measure.
        localChanges = 0;
    }
    // Deletes through a command, so the store still knows the racer as deleted. That differs from
    // an id it has never seen, and saves answer the two cases with different errors.
    void deleteGone() {
        store->perform(gone, uuid(0xD1), ProfileCommand(ProfileCommand::DeleteProfile{}));
        localChanges = 0;
    }
    // The placeholder lets a missing entry show up as readable text in a failed comparison.
    std::string stored(const std::string& name) { return store->readLocalEntry(name).value_or("<missing>"); }
    // Goes around the typed saves and their checks, so a test can store bytes that a save would
    // not produce. The "local:" prefix is added here because callers pass the bare name, as with
    // `readLocalEntry`.
    void writeRaw(const std::string& name, const std::string& text) {
        auto transaction = store->transaction();
        transaction.write("local:" + name, StoreTransaction::Bytes(text.begin(), text.end()));
        store->commit(transaction);
    }

    TestFolder root;
    fs::path folder = root / "main";
    StoreHarness harness;
    std::unique_ptr<RacerStore> store;
    int localChanges = 0;
    const Uuid alive = uuid(1);
    const Uuid gone = uuid(2);
};

TEST_F(LocalEntriesStoreTest, MissingEntriesReadAsEmptyValues) {
    EXPECT_EQ(store->appMetadata(), LocalAppMetadata{});
    EXPECT_EQ(store->practiceMetadata(), LocalPracticeMetadata{});
    EXPECT_EQ(store->customizeMetadata(), LocalCustomizeMetadata{});
    EXPECT_EQ(store->experienceMetadata(), LocalExperienceMetadata{});
    EXPECT_EQ(store->seasonMetadata(), LocalSeasonMetadata{});
    EXPECT_EQ(store->stickerMetadata(), LocalStickerMetadata{});
    // The typed read above returned an empty value without creating the entry.
    EXPECT_EQ(store->readLocalEntry("customize"), std::nullopt);
}

TEST_F(LocalEntriesStoreTest, ReadsHideDeletedRacersWhileTheBytesKeepThem) {
    LocalPracticeMetadata practice;
    // The deleted racer's draft comes first and the other two are not in id order, so the later
    // comparison also shows that filtering keeps the order of the remaining drafts.
    practice.drafts = {{gone, uuid(9), "1"}, {alive, uuid(9), "22"}, {alive, uuid(8), "333"}};
    practice.choices = {{alive, {}}, {gone, {}}};
    store->savePracticeMetadata(practice);
    store->saveCustomizeMetadata(LocalCustomizeMetadata{{alive, gone}});
    LocalExperienceMetadata experience;
    experience.celebratedLevels = {{alive, 2}, {gone, 3}};
    experience.welcomed = {gone};
    store->saveExperienceMetadata(experience);
    LocalSeasonMetadata seasons;
    seasons.announcedSeasons = {{gone, 2}};
    seasons.celebratedRollups = {{alive, {{"cup.bronze", 1}}}, {gone, {}}};
    store->saveSeasonMetadata(seasons);
    LocalStickerMetadata stickers;
    // The two racers sit in different maps, so the read after the deletion must empty `waiting`
    // and leave `catchUps` alone.
    stickers.waiting = {{gone, {"wins"}}};
    stickers.catchUps = {{alive, 2}};
    store->saveStickerMetadata(stickers);
    EXPECT_EQ(store->customizeMetadata(), (LocalCustomizeMetadata{{alive, gone}}));  // both live so far

    deleteGone();
    const auto practiceRead = store->practiceMetadata();
    EXPECT_EQ(practiceRead.drafts, (std::vector<PracticeDraft>{{alive, uuid(9), "22"}, {alive, uuid(8), "333"}}));
    // The living racer's entry stays although its value is empty: what counts is the racer, not
    // the content.
    EXPECT_EQ(practiceRead.choices.size(), 1u);
    EXPECT_EQ(store->customizeMetadata(), (LocalCustomizeMetadata{{alive}}));
    const auto experienceRead = store->experienceMetadata();
    EXPECT_EQ(experienceRead.celebratedLevels, (std::map<Uuid, std::int64_t>{{alive, 2}}));
    EXPECT_TRUE(experienceRead.welcomed.empty());
    const auto seasonsRead = store->seasonMetadata();
    EXPECT_TRUE(seasonsRead.announcedSeasons.empty());
    EXPECT_EQ(seasonsRead.celebratedRollups.size(), 1u);
    EXPECT_EQ(store->stickerMetadata(), (LocalStickerMetadata{{}, {{alive, 2}}}));

    // A read never writes back.
    for (const char* name : {"practice", "customize", "experience", "seasons", "stickers"}) {
        // The deleted racer's id must still be in the stored text, so the filter works on the
        // decoded copy only.
        EXPECT_NE(stored(name).find(gone.text()), std::string::npos) << name;
    }
    // An empty slot map is left out of the bytes.
    EXPECT_EQ(stored("experience").find("celebratedSlots"), std::string::npos);
}

TEST_F(LocalEntriesStoreTest, ASaveBeyondALimitWritesNothing) {
    store->saveCustomizeMetadata(LocalCustomizeMetadata{{alive}});
    const std::string before = stored("customize");
    LocalCustomizeMetadata tooMany;
    // One id more than the limit of 512. Erasing one below brings the same set exactly to the
    // limit, where the save is accepted.
    for (int i = 0; i < 513; ++i) tooMany.hiddenNamePlates.insert(uuid(0x100 + i));
    EXPECT_EQ(storageErrorOf([&] { store->saveCustomizeMetadata(tooMany); }),
              StorageError::invalid("Invalid customize metadata."));
    tooMany.hiddenNamePlates.erase(tooMany.hiddenNamePlates.begin());
    store->saveCustomizeMetadata(tooMany);  // 512 of them, none live: stored, read as empty
    // The limit applies to the ids saved, not to those that are live: all 512 are stored, and the
    // read then drops each one.
    EXPECT_EQ(store->customizeMetadata(), LocalCustomizeMetadata{});

    // Each row breaks one rule of its entry: a draft of seven digits, a level of 0, a season of 0
    // and a catch-up of 0.
    const struct {
        const char* name;
        std::function<void()> save;
        const char* message;
    } refused[] = {
        {"practice", [&] { store->savePracticeMetadata({{{alive, uuid(9), "1234567"}}, {}}); }, "Invalid practice metadata."},
        {"experience", [&] { store->saveExperienceMetadata({{{alive, 0}}, {}, {}}); }, "Invalid experience metadata."},
        {"seasons", [&] { store->saveSeasonMetadata({{{alive, 0}}, {}}); }, "Invalid season metadata."},
        {"stickers", [&] { store->saveStickerMetadata({{}, {{alive, 0}}}); }, "Invalid sticker metadata."},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(storageErrorOf(c.save), StorageError::invalid(c.message)) << c.name;
        // None of these entries existed before, so a refused first save must leave no entry
        // behind, not even an empty one.
        EXPECT_EQ(store->readLocalEntry(c.name), std::nullopt) << c.name;
    }
    EXPECT_EQ(localChanges, 0);
}

TEST_F(LocalEntriesStoreTest, BytesOfAnotherShapeFailToDecodeAndTheNextSaveReplacesThem) {
    // Valid JSON of the wrong shape gives a decode error and not a StorageError, so callers that
    // catch only the latter won't see it.
    writeRaw("experience", R"({"celebratedLevels":[]})");  // no "welcomed"
    EXPECT_THROW(store->experienceMetadata(), Json::DecodeError);
    writeRaw("appMetadata", R"({"lastProfileID":null})");
    EXPECT_THROW(store->appMetadata(), Json::DecodeError);
    // The save succeeds over bytes that can't be decoded, so it doesn't depend on reading the old
    // entry first.
    store->saveExperienceMetadata({});
    EXPECT_EQ(store->experienceMetadata(), LocalExperienceMetadata{});
}

TEST_F(LocalEntriesStoreTest, TheLastRacerMustBeLiveToBeSavedAndIsClearedOnRead) {
    // Works because `gone` is still live here; the same save is refused once the racer has been
    // deleted.
    store->saveAppMetadata({gone, true});
    EXPECT_EQ(store->appMetadata(), (LocalAppMetadata{gone, true}));
    // An id that was never created is "not found", while a deleted one gets its own error further
    // down.
    EXPECT_EQ(storageErrorOf([&] { store->saveAppMetadata({uuid(0x77), true}); }), StorageError::profileNotFound());

    deleteGone();
    // Only the racer is cleared; the onboarding flag in the same entry keeps its value.
    EXPECT_EQ(store->appMetadata(), (LocalAppMetadata{std::nullopt, true}));
    EXPECT_NE(stored("appMetadata").find(gone.text()), std::string::npos);  // kept until the next save
    EXPECT_EQ(storageErrorOf([&] { store->saveAppMetadata({gone, true}); }), StorageError::deletedProfile());
    // Saving what was just read is what finally removes the old id from the bytes. An unset racer
    // is left out of the text and not written as null.
    store->saveAppMetadata(store->appMetadata());
    EXPECT_EQ(stored("appMetadata"), R"({"onboardingCompleted":true})");

    // An id without a head is cleared on read too.
    writeRaw("appMetadata", R"({"lastProfileID":")" + uuid(0x77).text() + R"(","onboardingCompleted":false})");
    // The clearing looks for a live racer, not for a deletion mark, so an unknown id that got into
    // the bytes is dropped as well.
    EXPECT_EQ(store->appMetadata(), LocalAppMetadata{});
    EXPECT_EQ(localChanges, 0);
}

TEST_F(LocalEntriesStoreTest, SavesNeverArmASendAndTheEntriesTravelInTheArchive) {
    store->saveAppMetadata({alive, true});
    store->saveSeasonMetadata({{{alive, 1}}, {}});
    EXPECT_EQ(localChanges, 0);
    // Returns once the archive is written, so the file can be opened right after it.
    store->writeBackupAndWait();
    std::ifstream file(folder / "backup.json", std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function and not read the file.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto entries = StorageCodec::decode<StoreBackupV3>(text).entries(StoreBackupV3::recoveryLimit);
    // Has to be an ASSERT, because `at` below would throw on a missing entry.
    ASSERT_TRUE(entries.contains("local:seasons"));
    const auto& seasons = entries.at("local:seasons");
    // The archive holds the entry under its full "local:" name with the same bytes as the store.
    EXPECT_EQ(std::string(seasons.begin(), seasons.end()), stored("seasons"));
    EXPECT_TRUE(entries.contains("local:appMetadata"));
}

TEST_F(LocalEntriesStoreTest, AClosedOrBlockedStoreRefusesEveryReadAndSave) {
    // Reads and saves share one list so that both states below are checked against all of them,
    // including the raw `readLocalEntry`. The saves pass empty values, which leaves the state of
    // the store as the reason for the refusal.
    const std::vector<std::function<void()>> operations{
        [&] { store->appMetadata(); },          [&] { store->saveAppMetadata({}); },
        [&] { store->practiceMetadata(); },     [&] { store->savePracticeMetadata({}); },
        [&] { store->customizeMetadata(); },    [&] { store->saveCustomizeMetadata({}); },
        [&] { store->experienceMetadata(); },   [&] { store->saveExperienceMetadata({}); },
        [&] { store->seasonMetadata(); },       [&] { store->saveSeasonMetadata({}); },
        [&] { store->stickerMetadata(); },      [&] { store->saveStickerMetadata({}); },
        [&] { store->readLocalEntry("practice"); },
    };
    store->blockCloudScope();
    for (const auto& operation : operations) EXPECT_EQ(storageErrorOf(operation), StorageError::accountChanged());
    // The store is already blocked when it is closed, so the second loop shows that closing keeps
    // the same error and doesn't replace it with another one.
    store->close();
    for (const auto& operation : operations) EXPECT_EQ(storageErrorOf(operation), StorageError::accountChanged());
}

}  // namespace
}  // namespace RacerStorage
