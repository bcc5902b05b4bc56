#pragma once
// Symbol pictures: the icon of a symbol name drawn at a pixel size and tinted with one
// colour. Results are cached per name, size and colour, so a symbol drawn in every frame
// of a list is rendered once.

#include <optional>
#include <string_view>

#include <QColor>
#include <QImage>

namespace SharedSymbols {

// The symbol as a square picture of `pixelSize` × `pixelSize` pixels (premultiplied ARGB):
// the icon scaled to fill the square and every painted pixel set to `colour`, keeping the
// icon's own coverage as alpha. None when the name is not in the symbol table, or the size
// is not in 1…4096. Safe from any thread.
std::optional<QImage> symbolImage(std::string_view symbol, int pixelSize, const QColor& colour);

// As symbolImage, but a name the table does not know draws the fallback icon; none only for
// a size outside 1…4096.
std::optional<QImage> symbolImageOrFallback(std::string_view symbol, int pixelSize, const QColor& colour);

}  // namespace SharedSymbols
