#include "RacerStorage/Store/StoreCommit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/TestSupport/StoreFaults.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

using OrreryCore::Testing::TestFolder;
using StoreTests::errorKindOf;
using Bytes = std::vector<std::uint8_t>;

struct SilentSystemLog final : OrreryCore::SystemLog {
    void write(OrreryCore::LogLevel, std::string_view, std::string_view, std::string_view) override {}
};

struct FixedUptime final : UptimeClock {
    std::int64_t nanoseconds() const override { return 5'000'000'000; }  // up for 5 s: no pass at once
};

// Counts the timers asked for and drops their actions, so no scheduled work runs in the middle of
// a test.
struct CountingTimers final : MainThreadTimers {
    struct Task final : TimerTask {
        void cancel() override {}
    };
    std::unique_ptr<TimerTask> start(std::int64_t, std::function<void()>) override {
        ++started;
        return std::make_unique<Task>();
    }
    int started = 0;
};

struct StoreCommitTest : ::testing::Test {
    StoreCommitTest() {
        // The committer keeps a pointer to a member declared after it; this is set in the
        // constructor body, when all members exist.
        committer.observer = &faults;
        OrreryCore::OrreryLogger::setSink(
            [this](OrreryCore::LogLevel level, const std::string&, const std::string& text) {
                if (level == OrreryCore::LogLevel::error) errors.push_back(text);
            });
    }
    // The sink captures this fixture, so it has to be gone before the error list is destroyed.
    ~StoreCommitTest() override { OrreryCore::OrreryLogger::setSink(std::nullopt); }

    // Commits one transaction writing `key` (or removing it when `data` is none).
    void commitOne(const std::string& key, const std::optional<Bytes>& data, const std::function<void()>& onSaved = {}) {
        StoreTransaction transaction(database);
        if (data) {
            transaction.write(key, *data);
        } else {
            transaction.remove(key);
        }
        committer.commit(transaction, onSaved);
    }
    bool stored(const std::string& key) { return !database.fetch(key).empty(); }

    TestFolder folder;
    EntryDatabase database{folder.path()};
    // Tests set and read this index directly, and the committer built on it below sees the same
    // object.
    StoreIndex index;
    FixedUptime uptime;
    CountingTimers timers;
    StoreBackupSchedule schedule{uptime, timers, {}};
    OrreryCore::OrreryLogger logger{"racer.storage", "test", nullptr, std::make_shared<SilentSystemLog>()};
    StoreCommit committer{database, index, schedule, logger};
    StoreFaults faults;
    std::vector<std::string> errors;
};

TEST_F(StoreCommitTest, theSizeLimitAcceptsAFullStoreAndNothingPastIt) {
    // Setting the count by hand avoids writing a store of that size. 456 bytes more make
    // 268,435,456, exactly the limit; 457 go one past it.
    index.bytes = 268'435'000;
    EXPECT_EQ(errorKindOf([&] { commitOne("local:over", Bytes(457, 1)); }), StorageError::Kind::payloadLimit);
    EXPECT_FALSE(stored("local:over"));
    EXPECT_EQ(index.bytes, 268'435'000);
    EXPECT_EQ(schedule.dirtyCommits(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("commit(_:onSaved:) \u2192 A save transaction failed and was rolled back. "
                             "StorageError.payloadLimit"),
              std::string::npos)
        << errors[0];

    commitOne("local:full", Bytes(456, 1));
    EXPECT_TRUE(stored("local:full"));
    EXPECT_EQ(index.bytes, StoreCommit::sizeLimit);
    EXPECT_EQ(schedule.dirtyCommits(), 1);

    // Deleting brings the store back under the limit.
    commitOne("local:full", std::nullopt);
    EXPECT_EQ(index.bytes, 268'435'000);
}

TEST_F(StoreCommitTest, anEmptyTransactionStillSavesRunsItsActionAndCounts) {
    // A count other than zero lets the comparison below notice an index that was reset.
    index.bytes = 12;
    const StoreIndex before = index;
    bool saved = false;
    StoreTransaction transaction(database);
    committer.commit(transaction, [&] { saved = true; });
    EXPECT_TRUE(saved);
    EXPECT_EQ(index, before);
    EXPECT_EQ(schedule.dirtyCommits(), 1);
    EXPECT_EQ(timers.started, 1);
}

TEST_F(StoreCommitTest, theStaleServerSetIsRecomputedOnlyForHeadsServersAndAncestry) {
    const auto profile = *RavuzUzov::Uuid::parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    index.staleServer = {profile};  // not what the index derives: shows whether it was recomputed
    commitOne("local:settings", Bytes{'{', '}'});
    EXPECT_EQ(index.staleServer, std::set<RavuzUzov::Uuid>{profile});
    commitOne("ancestry:not-an-id", Bytes{'x'});  // leaves the index alone, but is an ancestry key
    // The index holds no heads, so the recomputed set is empty and the planted profile disappears.
    EXPECT_TRUE(index.staleServer.empty());
}

TEST_F(StoreCommitTest, aBeforeSaveFaultFailsItsRunOfCommitsThenClears) {
    faults.fault = StoreCommitPoint::beforeSave;
    // Commits 0 and 1 save, 2 and 3 meet the fault, and 4 finds it cleared.
    faults.successfulSavesBeforeFault = 2;
    faults.faultRepeats = 2;
    const bool saves[] = {true, true, false, false, true};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const std::string key = "local:" + std::to_string(i);
        if (saves[i]) {
            commitOne(key, Bytes{1});
        } else {
            EXPECT_EQ(errorKindOf([&] { commitOne(key, Bytes{1}); }), StorageError::Kind::injectedFailure);
        }
        EXPECT_EQ(stored(key), saves[i]);
    }
    EXPECT_FALSE(faults.fault.has_value());
    EXPECT_EQ(faults.faultRepeats, 1);
    // One byte for each of the three commits that saved; the two failed ones add nothing.
    EXPECT_EQ(index.bytes, 3);
    EXPECT_EQ(schedule.dirtyCommits(), 3);
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(StoreCommitTest, anAfterSaveFaultReportsFailureButEverythingStands) {
    faults.fault = StoreCommitPoint::afterSave;
    bool saved = false;
    EXPECT_EQ(errorKindOf([&] { commitOne("local:a", Bytes{1, 2}, [&] { saved = true; }); }),
              StorageError::Kind::injectedFailure);
    // The fault strikes once the data is durable in the database, so the row, the action, the byte
    // count and the dirty count all stay although the caller gets an error.
    EXPECT_TRUE(stored("local:a"));
    EXPECT_TRUE(saved);
    EXPECT_EQ(index.bytes, 2);
    EXPECT_EQ(schedule.dirtyCommits(), 1);
    EXPECT_TRUE(errors.empty());  // not a rolled-back failure
    EXPECT_FALSE(faults.fault.has_value());
    commitOne("local:b", Bytes{3});
    EXPECT_EQ(index.bytes, 3);
}

TEST_F(StoreCommitTest, aFailedSaveLeavesTheNextCommitFree) {
    // The refusal comes from SQLite itself here, for this one key, and reaches the caller as
    // SqliteError.
    database.connection().execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.key = 'local:z' BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(commitOne("local:z", Bytes{1}), SqliteError);
    EXPECT_EQ(index.bytes, 0);
    EXPECT_EQ(schedule.dirtyCommits(), 0);
    EXPECT_EQ(errors.size(), 1u);
    database.connection().execute("DROP TRIGGER refuse");
    // Repeating the same write shows that the failed transaction was not left open to bar the next
    // one.
    commitOne("local:z", Bytes{1});
    EXPECT_TRUE(stored("local:z"));
}

TEST_F(StoreCommitTest, aSavedKeyTheIndexCannotTakeNeedsRecoveryAndIsLogged) {
    // The key is well formed but its value is no valid head, so the save succeeds and the index
    // update after it fails.
    const std::string key = "head:0F8FAD5B-D9CB-469F-A165-70867728950E";
    EXPECT_EQ(errorKindOf([&] { commitOne(key, Bytes{'n', 'o'}); }), StorageError::Kind::recoveryRequired);
    EXPECT_TRUE(stored(key));  // the data is saved; the store must be reopened
    // A rolled-back commit logs one error; this case logs two.
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace RacerStorage
