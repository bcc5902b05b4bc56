// The history walks over small ancestry maps built in code: completeness with and without
// grafts, cycles that end every walk, and stale server heads.
#include <gtest/gtest.h>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Store/HistoryWalks.h"
#include "RacerStorage/Store/StoreIndex.h"

namespace RacerStorage {
namespace {

using RavuzUzov::Uuid;

Uuid id(int n) {
    Uuid::Bytes bytes{};
    bytes[15] = static_cast<std::uint8_t>(n);
    bytes[0] = 0x10;
    return Uuid(bytes);
}

const Uuid kHistoryProfile = id(200);
const Uuid kOtherProfile = id(201);

AncestryRecord record(std::vector<Uuid> parents, Uuid profile = kHistoryProfile) {
    return {profile, std::move(parents), "device", Timestamp{1}, 4, std::string(64, 'a')};
}

// 1 ← 2 ← 3 (first parent) and 3 also has parent 4, whose parent 9 has no record.
AncestryMap sampleHistory() {
    return {{id(1), record({})}, {id(2), record({id(1)})}, {id(3), record({id(2), id(4)})}, {id(4), record({id(9)})}};
}

TEST(HistoryWalksTest, completenessFollowsEveryParent) {
    const auto complete = historyCompleteness(sampleHistory(), {});
    EXPECT_EQ(complete, (std::map<Uuid, bool>{{id(1), true}, {id(2), true}, {id(3), false}, {id(4), false}}));

    // A graft on 4 lets its missing parent count as satisfied, and 3 with it.
    const auto grafted = historyCompleteness(sampleHistory(), {{id(4), {id(1)}}});
    EXPECT_TRUE(grafted.at(id(4)));
    EXPECT_TRUE(grafted.at(id(3)));
    // An empty graft list still marks a graft point (the edge of a partly fetched history).
    EXPECT_TRUE(historyCompleteness(sampleHistory(), {{id(4), {}}}).at(id(4)));
}

TEST(HistoryWalksTest, completenessRefusesCyclesAndForeignParents) {
    const AncestryMap cycle{{id(1), record({id(2)})}, {id(2), record({id(1)})}};
    EXPECT_THROW(historyCompleteness(cycle, {}), CloudSyncError);
    const AncestryMap selfParent{{id(1), record({id(1)})}};
    EXPECT_THROW(historyCompleteness(selfParent, {}), CloudSyncError);
    const AncestryMap foreign{{id(1), record({}, kOtherProfile)}, {id(2), record({id(1)})}};
    EXPECT_THROW(historyCompleteness(foreign, {}), CloudSyncError);

    // Every other walk ends on the cycle.
    EXPECT_EQ(ancestorsOf(id(1), cycle, {}), (std::set<Uuid>{id(1), id(2)}));
    EXPECT_TRUE(isReachable(id(2), id(1), cycle, {}));
    EXPECT_FALSE(isReachable(id(3), id(1), cycle, {}));
    EXPECT_FALSE(crossesGraftGap(id(1), cycle, {}));
    EXPECT_FALSE(isAncestor(id(3), id(1), cycle));
}

TEST(HistoryWalksTest, deepHistoriesNeedNoRecursion) {
    AncestryMap chain{{id(0), record({})}};
    std::vector<Uuid> ids{id(0)};
    for (int i = 1; i < 200000; ++i) {
        Uuid::Bytes bytes{};
        bytes[0] = 0x20;
        bytes[13] = static_cast<std::uint8_t>(i >> 16);
        bytes[14] = static_cast<std::uint8_t>(i >> 8);
        bytes[15] = static_cast<std::uint8_t>(i);
        ids.emplace_back(bytes);
        chain.emplace(ids.back(), record({ids[ids.size() - 2]}));
    }
    EXPECT_TRUE(historyCompleteness(chain, {}).at(ids.back()));
    EXPECT_TRUE(isAncestor(id(0), ids.back(), chain));
    EXPECT_EQ(ancestorsOf(ids.back(), chain, {}).size(), ids.size() - 1);
}

TEST(HistoryWalksTest, reachabilityAncestorsAndGraftGaps) {
    const AncestryMap history = sampleHistory();
    const GraftMap grafts{{id(2), {id(7)}}};
    EXPECT_EQ(ancestorsOf(id(3), history, grafts), (std::set<Uuid>{id(1), id(2), id(4), id(7), id(9)}));
    EXPECT_TRUE(ancestorsOf(id(1), history, {}).empty());
    EXPECT_TRUE(isReachable(id(3), id(3), history, {}));
    EXPECT_TRUE(isReachable(id(7), id(3), history, grafts));
    EXPECT_FALSE(isReachable(id(7), id(3), history, {}));

    // First-parent ancestry: 1 and 2 lie on 3's first-parent chain, 4 does not.
    EXPECT_TRUE(isAncestor(id(3), id(3), history));
    EXPECT_TRUE(isAncestor(id(1), id(3), history));
    EXPECT_FALSE(isAncestor(id(4), id(3), history));

    // A graft gap: a grafted revision with a parent that has no record.
    EXPECT_FALSE(crossesGraftGap(id(3), history, {}));
    EXPECT_TRUE(crossesGraftGap(id(3), history, {{id(4), {id(1)}}}));
    EXPECT_TRUE(crossesGraftGap(id(3), history, {{id(4), {}}}));
    EXPECT_FALSE(crossesGraftGap(id(2), history, {{id(4), {id(1)}}}));
}

// The chain walked once answers every question `isAncestor` answers one walk at a time:
// merges, a missing record, a cycle, a revision that is its own parent, an unknown start.
TEST(HistoryWalksTest, theFirstParentChainHoldsExactlyWhatIsAncestorFinds) {
    const AncestryMap cases[] = {
        sampleHistory(),
        {{id(1), record({id(2)})}, {id(2), record({id(1)})}, {id(3), record({id(1)})}},
        {{id(1), record({id(1)})}, {id(2), record({id(1), id(3)})}},
        {{id(5), record({id(6), id(7)})}, {id(6), record({})}, {id(7), record({})}},
    };
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        for (int start = 0; start <= 10; ++start) {
            const auto chain = firstParentChain(id(start), cases[c]);
            for (int target = 0; target <= 10; ++target) {
                EXPECT_EQ(chain.contains(id(target)), isAncestor(id(target), id(start), cases[c]))
                    << "case " << c << ", start " << start << ", target " << target;
            }
        }
    }
    EXPECT_EQ(firstParentChain(id(3), sampleHistory()), (std::set<Uuid>{id(1), id(2), id(3)}));
}

TEST(HistoryWalksTest, staleServerHeads) {
    StoreIndex index;
    index.ancestry = sampleHistory();
    index.heads[kHistoryProfile] = StoredHead{id(2), {}, std::nullopt};
    EXPECT_TRUE(index.staleServerProfiles().empty());  // no server heads

    index.servers[kHistoryProfile] = CloudHead{kHistoryProfile, id(1), {}};
    EXPECT_TRUE(index.staleServerProfiles().empty());  // both complete
    index.servers[kHistoryProfile].revisionID = id(3);
    EXPECT_EQ(index.staleServerProfiles(), std::set<Uuid>{kHistoryProfile});  // server revision incomplete
    index.servers[kHistoryProfile].revisionID = id(42);
    EXPECT_EQ(index.staleServerProfiles(), std::set<Uuid>{kHistoryProfile});  // no record
    index.servers[kHistoryProfile].revisionID = id(2);
    EXPECT_TRUE(index.staleServerProfiles().empty());  // same revision

    // A server head without a local head is never stale; a failing walk makes nothing complete.
    index.servers[kOtherProfile] = CloudHead{kOtherProfile, id(3), {}};
    index.servers[kHistoryProfile].revisionID = id(1);
    index.ancestry[id(5)] = record({id(6)});
    index.ancestry[id(6)] = record({id(5)});
    EXPECT_EQ(index.staleServerProfiles(), std::set<Uuid>{kHistoryProfile});
}

}  // namespace
}  // namespace RacerStorage
