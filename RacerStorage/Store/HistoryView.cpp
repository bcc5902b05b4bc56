/*
 * Keeps the ancestry as two parallel arrays, ids in ascending order and a node for each, so that a
 * revision is found by binary search and its first parent by position. build fills everything from
 * the maps; record and forget then change single entries and renumber the stored parent positions
 * to match. Until build has run, record, forget and setCloudPresent do nothing.
 */
#include "RacerStorage/Store/HistoryView.h"

#include <algorithm>
#include <iterator>

namespace RacerStorage {

using RavuzUzov::Uuid;

void HistoryView::build(const std::map<Uuid, AncestryRecord>& ancestry, const std::set<Uuid>& cloudPresent) {
    ids_.clear();
    nodes_.clear();
    moreParents_.clear();
    ids_.reserve(ancestry.size());
    nodes_.reserve(ancestry.size());
    // The map runs in ascending order of id, which gives ids_ the sorting that the binary searches
    // rely on.
    for (const auto& [id, record] : ancestry) {
        ids_.push_back(id);
        nodes_.emplace_back();
        setNode(nodes_.size() - 1, record, false);
    }
    // A second pass, because a parent may sort after its child and has no position until all ids
    // are in.
    for (auto& node : nodes_) {
        if (node.parentCount > 0) node.firstParentPosition = positionOrNone(node.firstParent);
    }
    // Set before the next call, which would otherwise return at once.
    built_ = true;
    setCloudPresent(cloudPresent);
}

// Leaves the first parent's position empty for the caller to fill in, and needs ids_[position] in
// place. Parents p, q and r give a first parent p, a count of 3 and an extra list of q and r.
void HistoryView::setNode(std::size_t position, const AncestryRecord& record, bool cloudPresent) {
    Node& node = nodes_[position];
    node = Node{record.createdAt, {}, noPosition, static_cast<std::uint32_t>(record.parentIDs.size()), cloudPresent};
    if (!record.parentIDs.empty()) node.firstParent = record.parentIDs.front();
    if (record.parentIDs.size() > 1) {
        moreParents_.insert_or_assign(ids_[position], std::vector<Uuid>(record.parentIDs.begin() + 1, record.parentIDs.end()));
    } else {
        // Clears the list left from an earlier record of the same id with more parents.
        moreParents_.erase(ids_[position]);
    }
}

std::uint32_t HistoryView::positionOrNone(const Uuid& id) const {
    const auto found = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (found == ids_.end() || *found != id) return noPosition;
    return static_cast<std::uint32_t>(found - ids_.begin());
}

const std::vector<Uuid>& HistoryView::moreParents(std::size_t position) const {
    static const std::vector<Uuid> none;
    if (nodes_[position].parentCount < 2) return none;
    // setNode stores a list whenever there are two or more parents, so the entry exists.
    return moreParents_.at(ids_[position]);
}

std::optional<std::size_t> HistoryView::position(const Uuid& id) const {
    const auto found = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (found == ids_.end() || *found != id) return std::nullopt;
    return static_cast<std::size_t>(found - ids_.begin());
}

void HistoryView::record(const Uuid& id, const AncestryRecord& record, bool cloudPresent) {
    if (!built_) return;
    const auto found = std::lower_bound(ids_.begin(), ids_.end(), id);
    const auto position = static_cast<std::uint32_t>(found - ids_.begin());
    if (found == ids_.end() || *found != id) {
        // Every position from here on moves up one, and the revisions whose first parent
        // had no record now find it here.
        for (auto& node : nodes_) {
            // With ids {a, c}, adding b at position 1 turns links to 1 into links to 2.
            if (node.firstParentPosition != noPosition && node.firstParentPosition >= position) ++node.firstParentPosition;
        }
        ids_.insert(found, id);
        nodes_.insert(nodes_.begin() + position, Node{});
        for (auto& node : nodes_) {
            if (node.parentCount > 0 && node.firstParentPosition == noPosition && node.firstParent == id) {
                node.firstParentPosition = position;
            }
        }
    }
    setNode(position, record, cloudPresent);
    Node& node = nodes_[position];
    if (node.parentCount > 0) node.firstParentPosition = positionOrNone(node.firstParent);
}

// Links to the removed position become empty and higher ones drop by one. Children keep the
// parent's id, so recording it again restores their links.
void HistoryView::forget(const Uuid& id) {
    if (!built_) return;
    const auto found = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (found == ids_.end() || *found != id) return;
    const auto position = static_cast<std::uint32_t>(found - ids_.begin());
    moreParents_.erase(id);
    ids_.erase(found);
    nodes_.erase(nodes_.begin() + position);
    for (auto& node : nodes_) {
        if (node.firstParentPosition == noPosition || node.firstParentPosition < position) continue;
        if (node.firstParentPosition == position) {
            node.firstParentPosition = noPosition;
        } else {
            --node.firstParentPosition;
        }
    }
}

// Both sequences are sorted, so one pass side by side sets every flag; ids without a node are
// skipped.
void HistoryView::setCloudPresent(const std::set<Uuid>& cloudPresent) {
    if (!built_) return;
    auto present = cloudPresent.begin();
    for (std::size_t position = 0; position < ids_.size(); ++position) {
        while (present != cloudPresent.end() && *present < ids_[position]) ++present;
        nodes_[position].cloudPresent = present != cloudPresent.end() && *present == ids_[position];
    }
}

}  // namespace RacerStorage
