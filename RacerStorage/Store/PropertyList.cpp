/*
 * Builds and searches dictionary values; the binary search in the lookup relies on the sorting
 * done when the dictionary is built.
 */
#include "RacerStorage/Store/PropertyList.h"

#include <algorithm>

namespace RacerStorage {

std::optional<PropertyList> PropertyList::dictionary(Dictionary entries) {
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sorting has put equal keys side by side, so comparing neighbours finds any repeat.
    const auto repeat = std::adjacent_find(entries.begin(), entries.end(),
                                           [](const auto& a, const auto& b) { return a.first == b.first; });
    if (repeat != entries.end()) return std::nullopt;
    PropertyList list;
    list.value_ = std::move(entries);
    return list;
}

const PropertyList* PropertyList::find(std::string_view key) const {
    const auto* entries = get<Dictionary>();
    if (entries == nullptr) return nullptr;
    const auto it = std::lower_bound(entries->begin(), entries->end(), key,
                                     [](const auto& entry, std::string_view k) { return entry.first < k; });
    // The search yields the first key not below the wanted one: "b" among "a" and "c" lands on
    // "c".
    if (it == entries->end() || it->first != key) return nullptr;
    return &it->second;
}

}  // namespace RacerStorage
