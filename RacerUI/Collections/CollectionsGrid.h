#pragma once
// The rows of the sticker book's and the album's grids: the items in order, cut into runs of
// `columns`, the last run perhaps shorter. A short run is filled out with empty places so that
// every item keeps the width of one column of a full row.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace RacerUI {

template <class T>
struct GridRow {
    std::vector<T> items;
    std::size_t fillers = 0;  // empty places after the items

    friend bool operator==(const GridRow&, const GridRow&) = default;
};

// No rows for no items; a column count below 1 counts as 1.
template <class T>
std::vector<GridRow<T>> gridRows(const std::vector<T>& items, std::size_t columns) {
    if (columns < 1) columns = 1;
    std::vector<GridRow<T>> rows;
    for (std::size_t start = 0; start < items.size(); start += columns) {
        GridRow<T> row;
        const std::size_t end = std::min(items.size(), start + columns);
        row.items.assign(items.begin() + static_cast<std::ptrdiff_t>(start),
                         items.begin() + static_cast<std::ptrdiff_t>(end));
        row.fillers = columns - row.items.size();
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace RacerUI
