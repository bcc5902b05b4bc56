#pragma once
// The index's ancestry records as one sorted array, each with its cloud presence and its
// parents beside it, for the walks over whole histories. The pruning plan walks every
// racer's history after each change; in the index's trees nearly every step of such a walk
// misses the cache, and copying the trees for each walk cost most of the walk.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "RacerStorage/Store/StoreRecords.h"

namespace RacerStorage {

class HistoryView {
public:
    static constexpr std::uint32_t noPosition = UINT32_MAX;

    struct Node {
        Timestamp createdAt;
        RavuzUzov::Uuid firstParent;  // when parentCount > 0
        // The first parent's position, or noPosition when it has no record (or there is none).
        std::uint32_t firstParentPosition = noPosition;
        std::uint32_t parentCount = 0;
        bool cloudPresent = false;
    };

    // Built from the whole of both; a view not built yet ignores the changes below.
    void build(const std::map<RavuzUzov::Uuid, AncestryRecord>& ancestry, const std::set<RavuzUzov::Uuid>& cloudPresent);
    bool built() const { return built_; }

    // Keeping step with one change of the ancestry or of the cloud presence.
    // Added or replaced, with whether the presence list holds it.
    void record(const RavuzUzov::Uuid& id, const AncestryRecord& record, bool cloudPresent);
    void forget(const RavuzUzov::Uuid& id);
    void setCloudPresent(const std::set<RavuzUzov::Uuid>& cloudPresent);

    std::size_t size() const { return ids_.size(); }
    std::optional<std::size_t> position(const RavuzUzov::Uuid& id) const;
    const RavuzUzov::Uuid& id(std::size_t position) const { return ids_[position]; }
    const Node& node(std::size_t position) const { return nodes_[position]; }
    // The parents after the first of the revision at `position` (empty for most).
    const std::vector<RavuzUzov::Uuid>& moreParents(std::size_t position) const;

    // Derived data: two indexes with the same entries are equal whether built or not.
    friend bool operator==(const HistoryView&, const HistoryView&) { return true; }

private:
    void setNode(std::size_t position, const AncestryRecord& record, bool cloudPresent);
    std::uint32_t positionOrNone(const RavuzUzov::Uuid& id) const;

    bool built_ = false;
    std::vector<RavuzUzov::Uuid> ids_;  // ascending
    std::vector<Node> nodes_;           // beside ids_
    // The parents after the first, of the few revisions (merges) with more than one.
    std::map<RavuzUzov::Uuid, std::vector<RavuzUzov::Uuid>> moreParents_;
};

}  // namespace RacerStorage
