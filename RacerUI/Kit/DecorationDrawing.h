#pragma once
// What every painted decoration shares: whether a size is drawn at all, and a system symbol
// drawn as a tinted picture, with or without a soft shadow.

#include <string_view>

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace RacerUI {

// A decoration draws nothing for a width or height that is not finite or not above zero,
// where its repeating rows would never end.
bool isDrawableSize(double width, double height);

// The symbol `name` (the fallback icon for a name the table lacks) as a square of `side`
// points centred on `centre`, tinted `colour`. Nothing for a side that is not drawable.
void drawSymbol(QPainter& painter, std::string_view name, QPointF centre, double side, const QColor& colour);

// The symbol's soft shadow: its shape in `colour`, blurred by `blurRadius` points and moved by
// `offset`, under where drawSymbol puts it.
void drawSymbolShadow(QPainter& painter, std::string_view name, QPointF centre, double side, const QColor& colour,
                      double blurRadius, QPointF offset = {});

// `rect` filled with `colour` as the painter's fillRect draws it, pixel for pixel, but in bands
// of 16 rows cut on whole rows: Qt's raster engine hands an antialiased shape spanning more
// than about thirty rows to its thread pool, and waking the pool costs far more than the fill.
void fillRectInRowBands(QPainter& painter, const QRectF& rect, const QColor& colour);

}  // namespace RacerUI
