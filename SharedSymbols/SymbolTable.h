#pragma once
// Symbols: names such as "star.fill" or "exclamationmark.triangle" that the game's screens, kit
// and vehicle decals and the maker's shared screens use, each drawn from one icon file.
// SymbolTable.def holds the table.

#include <optional>
#include <span>
#include <string_view>

#include <QString>

namespace SharedSymbols {

struct SymbolIcon {
    std::string_view symbol;  // the symbol's name, e.g. "star.fill"
    std::string_view icon;    // the icon file drawn for it, without ".svg"
};

// Every entry, sorted by symbol name; no name appears twice.
std::span<const SymbolIcon> symbolTable();

// The icon drawn for a symbol name (exact, case-sensitive), or none for a name the table
// does not know.
std::optional<std::string_view> symbolIcon(std::string_view symbol);

// Drawn in place of a name the table does not know, so a missing entry shows on screen
// instead of leaving a blank.
inline constexpr std::string_view fallbackSymbolIcon = "help-rhombus-outline";

// The resource path of an icon file (":/SharedSymbols/<icon>.svg").
QString symbolIconResource(std::string_view icon);

}  // namespace SharedSymbols
