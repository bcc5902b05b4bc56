#include "SharedSymbols/SymbolTable.h"

#include <algorithm>
#include <array>

namespace SharedSymbols {

namespace {

constexpr SymbolIcon kEntries[] = {
#define SHARED_SYMBOL(symbol, icon) {symbol, icon},
#include "SharedSymbols/SymbolTable.def"
#undef SHARED_SYMBOL
};

constexpr bool sortedAndUnique() {
    for (std::size_t i = 1; i < std::size(kEntries); ++i) {
        if (!(kEntries[i - 1].symbol < kEntries[i].symbol)) return false;
    }
    return true;
}
// The lookup is a binary search, so the table must stay sorted; a duplicate name would
// make one of its icons unreachable.
static_assert(sortedAndUnique(), "SymbolTable.def must be sorted by symbol name with no name twice");

}  // namespace

std::span<const SymbolIcon> symbolTable() { return kEntries; }

std::optional<std::string_view> symbolIcon(std::string_view symbol) {
    const auto* end = std::end(kEntries);
    const auto* it = std::lower_bound(std::begin(kEntries), end, symbol,
                                      [](const SymbolIcon& entry, std::string_view name) { return entry.symbol < name; });
    if (it == end || it->symbol != symbol) return std::nullopt;
    return it->icon;
}

QString symbolIconResource(std::string_view icon) {
    return QStringLiteral(":/SharedSymbols/") + QString::fromUtf8(icon.data(), static_cast<qsizetype>(icon.size())) +
           QStringLiteral(".svg");
}

}  // namespace SharedSymbols
