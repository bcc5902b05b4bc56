#pragma once
// The store's in-memory index of its entries: heads, server heads, pending sends, ancestry,
// payloads, lineages, recovery lists, holds, grafts, cloud presence and sizes. Built when
// the store loads and kept in step by every commit, so the store answers its questions
// without fetching rows.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "RacerStorage/Store/HistoryView.h"
#include "RacerStorage/Store/StoreRecords.h"

namespace RacerStorage {

struct StoreIndex {
    std::map<RavuzUzov::Uuid, StoredHead> heads;        // "head:" + profile id
    std::map<RavuzUzov::Uuid, CloudHead> servers;       // "server:" + profile id
    std::set<RavuzUzov::Uuid> pending;                  // "pending:" + revision id
    std::map<RavuzUzov::Uuid, AncestryRecord> ancestry; // "ancestry:" + revision id
    std::set<RavuzUzov::Uuid> payloads;                 // "revision:" + revision id
    std::map<RavuzUzov::Uuid, LineageRecord> lineages;  // "lineage:" + lineage id
    // "recovery:" + the revision that became the head → the revisions set aside then.
    std::map<RavuzUzov::Uuid, std::vector<RavuzUzov::Uuid>> recovery;
    bool blocked = false;                                // "blocked"
    std::map<RavuzUzov::Uuid, ProfileHold> holds;        // "hold:" + profile id
    std::map<RavuzUzov::Uuid, std::vector<RavuzUzov::Uuid>> grafts;  // "graft:" + revision id
    std::set<RavuzUzov::Uuid> cloudPresent;              // "cloud:present"
    // Total byte count of all entries' data; kept by the loader and the commit.
    std::int64_t bytes = 0;
    // Profiles whose server head is stale; computed by the loader and the commit.
    std::set<RavuzUzov::Uuid> staleServer;
    // `ancestry` and `cloudPresent` flat, for the walks over whole histories. The loader
    // and the commit's rebuild build it once the entries are in; from then on `apply` keeps
    // it in step. An index filled some other way has none (the walks then make their own),
    // and whoever changes `ancestry` or `cloudPresent` by hand afterwards builds it again.
    HistoryView history;

    // Records that the entry `key` now holds `value`, or no longer exists. Keys are tested
    // in the order of the fields above; a family with an id needs the rest of the key to be
    // a UUID, else the key changes nothing, as does any key of another family. Leaves
    // `bytes` and `staleServer` to the callers. Throws the JSON decoder's error, and then
    // the index is unchanged.
    void apply(std::string_view key, const std::optional<std::vector<std::uint8_t>>& value);

    // The profiles whose server head is stale: those with a local head whose revision
    // differs from the server's, unless both revisions have complete histories. Never
    // fails: when the completeness walk fails, no revision counts as complete.
    std::set<RavuzUzov::Uuid> staleServerProfiles() const;

    friend bool operator==(const StoreIndex&, const StoreIndex&) = default;
};

}  // namespace RacerStorage
