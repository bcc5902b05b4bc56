// Which cloud revision records may go, over hand-built indexes: the 64 newest unneeded
// ancestors stay for 7 days, everything a profile still needs stays always.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "RacerStorage/Store/CloudPruning.h"
#include "RacerStorage/tests/Profile/ProfileTestSupport.h"

namespace RacerStorage {
namespace {

using ProfileTests::uuid;
using RavuzUzov::Uuid;

const Timestamp now{900'000'000};
const Uuid racer = *Uuid::parse("AAAAAAAA-0000-4000-8000-000000000000");
const Uuid headID = *Uuid::parse("FFFFFFFF-0000-4000-8000-000000000000");

// A profile whose head stands on a chain of `count` ancestors uuid(1) (oldest) to
// uuid(count), each `spacing` seconds newer than the one before, the newest `spacing`
// seconds before `now`; the server shows the head and every ancestor is in the cloud.
StoreIndex chain(int count, double spacing) {
    StoreIndex index;
    std::vector<Uuid> parents;
    for (int i = 1; i <= count; ++i) {
        index.ancestry[uuid(i)] = AncestryRecord{racer, parents, "d", now.advanced(-spacing * (count + 1 - i)), 4, ""};
        index.cloudPresent.insert(uuid(i));
        parents = {uuid(i)};
    }
    index.ancestry[headID] = AncestryRecord{racer, parents, "d", now, 4, ""};
    index.heads[racer] = StoredHead{headID, {}, std::nullopt};
    index.servers[racer] = CloudHead{racer, headID, {}};
    return index;
}

std::vector<Uuid> ids(std::initializer_list<int> numbers) {
    std::vector<Uuid> out;
    for (const int n : numbers) out.push_back(uuid(n));
    return out;
}

TEST(CloudPruning, KeepsTheNewest64UnneededAncestorsOfTheLastWeek) {
    // 70 ancestors within the last hour: the 6 oldest go, ascending by text.
    EXPECT_EQ(pendingCloudChanges(chain(70, 30), now), ids({1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(pendingCloudChanges(chain(64, 30), now).empty());

    // Age: exactly 7 days stays, one second more goes, even among the newest 64.
    auto aged = chain(3, 1);
    aged.ancestry[uuid(1)].createdAt = now.advanced(-604'801);
    aged.ancestry[uuid(2)].createdAt = now.advanced(-604'800);
    EXPECT_EQ(pendingCloudChanges(aged, now), ids({1}));

    // Equal times order by text, the larger first: of the last two kept places' three
    // equal candidates the smallest text falls past offset 63.
    auto tied = chain(65, 30);
    for (const int i : {1, 2, 3}) tied.ancestry[uuid(i)].createdAt = now.advanced(-10'000);
    EXPECT_EQ(pendingCloudChanges(tied, now), ids({1}));
}

TEST(CloudPruning, SkipsProfilesTheServerDoesNotShowAsTheyAre) {
    const std::vector<std::pair<const char*, std::function<void(StoreIndex&)>>> skips = {
        {"conflicts", [](StoreIndex& i) { i.heads[racer].conflicts = {headID, uuid(70)}; }},
        {"lineage", [](StoreIndex& i) { i.heads[racer].lineage = uuid(500); }},
        {"hold", [](StoreIndex& i) { i.holds[racer] = ProfileHold{}; }},
        {"no server head", [](StoreIndex& i) { i.servers.clear(); }},
        {"another server head", [](StoreIndex& i) { i.servers[racer].revisionID = uuid(70); }},
        {"no heads", [](StoreIndex& i) { i.heads.clear(); }},
    };
    for (const auto& [label, change] : skips) {
        auto index = chain(70, 30);
        change(index);
        EXPECT_TRUE(pendingCloudChanges(index, now).empty()) << label;
    }
    EXPECT_TRUE(pendingCloudChanges(StoreIndex{}, now).empty());
}

TEST(CloudPruning, NeverProposesWhatAProfileStillNeeds) {
    auto index = chain(70, 30);
    for (auto& [id, record] : index.ancestry) {
        if (id != headID) record.createdAt = now.advanced(-1'000'000);  // all too old
    }
    index.pending = {uuid(1)};             // pending (of any profile)
    index.recovery[uuid(10)] = {uuid(2)};  // a revision of the profile that set a save aside, and that save
    index.cloudPresent.erase(uuid(3));     // not in the cloud
    index.cloudPresent.insert(headID);     // the head itself
    const auto from = [](int first, std::initializer_list<int> except) {
        std::vector<Uuid> out;
        for (int i = first; i <= 70; ++i) {
            if (std::ranges::find(except, i) == except.end()) out.push_back(uuid(i));
        }
        return out;
    };
    EXPECT_EQ(pendingCloudChanges(index, now), from(4, {10}));

    // A recovery revision of another profile protects nothing here.
    auto foreign = index;
    foreign.ancestry[uuid(10)].profileID = uuid(0xB0B);
    auto expected = from(4, {});
    expected.insert(expected.begin(), uuid(2));
    EXPECT_EQ(pendingCloudChanges(foreign, now), expected);

    // An ancestor without a record is never proposed, nor is what only it leads to.
    index.ancestry.erase(uuid(4));
    EXPECT_EQ(pendingCloudChanges(index, now), from(5, {10}));
}

TEST(CloudPruning, GraftsLeadToAncestorsToo) {
    auto index = chain(2, 30);
    index.ancestry[uuid(1)].createdAt = now.advanced(-1'000'000);
    index.ancestry[uuid(9)] = AncestryRecord{racer, {}, "d", now.advanced(-1'000'000), 4, ""};
    index.cloudPresent.insert(uuid(9));
    index.grafts[uuid(2)] = {uuid(9)};
    EXPECT_EQ(pendingCloudChanges(index, now), ids({1, 9}));
}

TEST(CloudPresence, ChangesOnlyWhenTheSetDoes) {
    StoreIndex index;
    index.cloudPresent = {uuid(1), uuid(2)};
    EXPECT_FALSE(changedCloudPresent(index, {uuid(1)}, {}));
    EXPECT_FALSE(changedCloudPresent(index, {}, {uuid(3)}));
    EXPECT_EQ(changedCloudPresent(index, {uuid(3)}, {uuid(3), uuid(1)}), (std::set<Uuid>{uuid(2)}));
    EXPECT_EQ(changedCloudPresent(index, {uuid(4)}, {}), (std::set<Uuid>{uuid(1), uuid(2), uuid(4)}));
}

}  // namespace
}  // namespace RacerStorage
