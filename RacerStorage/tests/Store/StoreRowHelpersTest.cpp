// The store's row helpers and its sort orders.
#include <gtest/gtest.h>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/Store/StoreRowHelpers.h"
#include "RacerStorage/tests/Profile/ProfileTestSupport.h"

namespace RacerStorage {
namespace {

using ProfileTests::uuid;
using RavuzUzov::Uuid;

AncestryRecord record(const Uuid& profile, double createdAt) {
    return {profile, {}, "device", Timestamp{createdAt}, 4, std::string(64, 'a')};
}

class StoreRowHelpersTest : public ::testing::Test {
protected:
    OrreryCore::Testing::TestFolder folder;
    EntryDatabase database{folder.path()};
};

TEST_F(StoreRowHelpersTest, writeLineageRecordsTheTipAndClearsTheHeadsLineage) {
    StoreTransaction transaction(database);
    StoredHead without{uuid(0x101), {}, std::nullopt};
    writeLineage(uuid(1), without, transaction);
    EXPECT_TRUE(transaction.finalValues().empty());
    EXPECT_EQ(without, (StoredHead{uuid(0x101), {}, std::nullopt}));

    StoredHead with{uuid(0x101), {}, uuid(0x501)};
    writeLineage(uuid(1), with, transaction);
    EXPECT_FALSE(with.lineage);
    const auto bytes = transaction.read(StoreKeys::key(StoreKeys::lineage, uuid(0x501)));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(StorageCodec::decode<LineageRecord>(std::string(bytes->begin(), bytes->end())),
              (LineageRecord{uuid(1), uuid(0x101)}));
}

TEST_F(StoreRowHelpersTest, deleteRevisionRowsRemovesWhatExists) {
    {
        StoreTransaction seed(database);
        seed.write(StoreKeys::key(StoreKeys::revision, uuid(0x101)), {1});
        seed.write(StoreKeys::key(StoreKeys::ancestry, uuid(0x101)), {2});
        database.save(seed);
    }
    StoreTransaction transaction(database);
    deleteRevisionRows(uuid(0x101), transaction);  // no "pending:" row: still fine
    EXPECT_EQ(transaction.finalValues().size(), 2u);
    EXPECT_EQ(transaction.byteDelta(), -2);
    database.save(transaction);
    EXPECT_TRUE(database.readAll().empty());
}

TEST(StoreOrderTest, revisionsGroupedAndOrdered) {
    StoreIndex index;
    index.ancestry = {{uuid(0x103), record(uuid(1), 30)}, {uuid(0x101), record(uuid(1), 10)},
                      {uuid(0x102), record(uuid(2), 20)}, {uuid(0x104), record(uuid(1), 30)}};
    const std::vector<Uuid> input{uuid(0x103), uuid(0x999), uuid(0x102), uuid(0x101), uuid(0x104)};
    EXPECT_EQ(revisionsByProfile(input, index),
              (std::map<Uuid, std::vector<Uuid>>{{uuid(1), {uuid(0x103), uuid(0x101), uuid(0x104)}}, {uuid(2), {uuid(0x102)}}}));
    EXPECT_TRUE(revisionsByProfile({}, index).empty());
    // Newest first; equal times put the larger id text first; unknown ids are left out.
    EXPECT_EQ(StoreOrder::newestFirst(input, index.ancestry),
              (std::vector<Uuid>{uuid(0x104), uuid(0x103), uuid(0x102), uuid(0x101)}));

    std::vector<Uuid> ids{*Uuid::parse("B0000000-0000-4000-8000-000000000000"), *Uuid::parse("1A000000-0000-4000-8000-000000000000"),
                          *Uuid::parse("A0000000-0000-4000-8000-000000000000")};
    StoreOrder::sortIDs(ids);
    EXPECT_EQ(ids[0].text()[0], '1');
    EXPECT_EQ(ids[1].text()[0], 'A');
    EXPECT_EQ(ids[2].text()[0], 'B');
}

TEST(StoreOrderTest, namesSortAsPeopleExpect) {
    const StoreOrder::NameCollator collator("en_US");
    std::vector<std::string> names{"Racer 10", "Bob", "Mia", "Racer 9", "anna", "mia", "Zoë", "Zoe"};
    StoreOrder::sortByName(names, [](const std::string& name) -> std::string_view { return name; }, collator);
    EXPECT_EQ(names, (std::vector<std::string>{"anna", "Bob", "Mia", "mia", "Racer 9", "Racer 10", "Zoe", "Zoë"}));
}

}  // namespace
}  // namespace RacerStorage
