// The sticker badge: its shapes and sizes, the layers of an earned and an unearned disc and
// ribbon read from a recording paint engine, and the badge loaded offscreen.

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <gtest/gtest.h>

#include "RacerUI/Collections/StickerBadge.h"
#include "RacerUI/Collections/StickerBook.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/tests/Support/RecordingPaintEngine.h"

namespace {

using namespace RacerUI;
using TestSupport::PaintCall;

TEST(StickerBadge, RibbonTextAndNotchFollowTheirSizes) {
    // The two sizes lie on either side of a floor: 0.17 × 40 would be only 6.8, so the text stays
    // at 10, while 0.17 × 72 is 12.24 and is used as it is.
    EXPECT_DOUBLE_EQ(stickerRibbonTextSize(40), 10);
    EXPECT_DOUBLE_EQ(stickerRibbonTextSize(72), 0.17 * 72);
    EXPECT_NEAR(stickerRibbonTextSize(72), 12.24, 1e-12);
    // Both bands are 20 high, so the pair shows that the notch depends on the width too: 7 deep at
    // 100 wide, only 4 deep at 50 wide.
    EXPECT_DOUBLE_EQ(ribbonNotchDepth(100, 20), 7);
    EXPECT_DOUBLE_EQ(ribbonNotchDepth(50, 20), 4);

    const QPainterPath banner = ribbonShape(QRectF(0, 0, 100, 20));
    // The outline runs clockwise from the top left. With a notch 7 deep, the tips lie at half the
    // height, at x = 100 − 7 = 93 and x = 0 + 7 = 7.
    const std::vector<QPointF> corners{{0, 0}, {100, 0}, {93, 10}, {100, 20}, {0, 20}, {7, 10}};
    // At least six, not exactly six, because closing a path may add an element that leads back to
    // the start. The assertion also keeps elementAt within its range.
    ASSERT_GE(banner.elementCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(QPointF(banner.elementAt(i)), corners[static_cast<std::size_t>(i)]) << i;
    // Both notches are cut out: their tips' neighbours inside the band are not in the shape.
    EXPECT_FALSE(banner.contains(QPointF(97, 10)));
    EXPECT_FALSE(banner.contains(QPointF(3, 10)));
    EXPECT_TRUE(banner.contains(QPointF(50, 10)));

    // A sticker without a colour takes the palette's raised shade. A colour's channels run from 0
    // to 1, so {1, 0, 0} is full red.
    EXPECT_EQ(stickerTint(std::nullopt), Palette::raised.toQColor());
    EXPECT_EQ(stickerTint(RavuzUzov::CosmeticColour{1, 0, 0}), QColor(Qt::red));
}

// Paints one disc of size 100 and gives back its recorded calls in painting order, lowest layer
// first. At that size each expected length below is also a percentage of the disc. The calls are
// returned by value because the device ends with this function.
std::vector<PaintCall> discLayers(bool earned, QColor tint = QColor(255, 0, 0)) {
    TestSupport::RecordingPaintDevice device;
    QPainter painter(&device);
    paintStickerDisc(painter, 100, earned, tint, "star.fill");
    painter.end();
    return device.calls();
}

TEST(StickerBadge, AnEarnedDiscIsATintGradientWithAWhiteRimAndAShadowedWhiteSymbol) {
    const auto calls = discLayers(true);
    // Asserted, not merely expected, since the checks below index up to calls[3].
    ASSERT_EQ(calls.size(), 4u);
    // The disc, from the tint at 0.85 at the top to the full tint at the bottom.
    EXPECT_TRUE(calls[0].fills());
    EXPECT_FALSE(calls[0].strokes());
    EXPECT_EQ(calls[0].path.boundingRect(), QRectF(0, 0, 100, 100));
    // A brush without a gradient gives null here, and the cast below is valid only for a linear
    // gradient, so both are asserted before anything is read through the pointer.
    const QGradient* gradient = calls[0].brush.gradient();
    ASSERT_TRUE(gradient);
    ASSERT_EQ(gradient->type(), QGradient::LinearGradient);
    const auto* linear = static_cast<const QLinearGradient*>(gradient);
    EXPECT_EQ(linear->start(), QPointF(0, 0));
    EXPECT_EQ(linear->finalStop(), QPointF(0, 100));
    // QColor keeps its alpha as an integer, so 0.85 comes back only nearly; hence the tolerance.
    EXPECT_NEAR(gradient->stops().front().second.alphaF(), 0.85, 0.01);
    EXPECT_EQ(gradient->stops().back().second, QColor(255, 0, 0));
    // The rim: white at 0.85, solid, 5 wide, inside the edge.
    EXPECT_FALSE(calls[1].fills());
    EXPECT_EQ(calls[1].pen.style(), Qt::SolidLine);
    EXPECT_DOUBLE_EQ(calls[1].pen.widthF(), 5);
    // rgb() leaves the alpha out of the comparison, which is why the rim's translucency has a
    // check of its own.
    EXPECT_EQ(calls[1].pen.color().rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(calls[1].pen.color().alphaF(), 0.85, 0.01);
    // A pen is centred on its path, so a rim 5 wide must run 2.5 inside the disc: the stroke then
    // reaches from 0 to 100 and no further.
    EXPECT_EQ(calls[1].path.boundingRect(), QRectF(2.5, 2.5, 95, 95));
    // The symbol's shadow, dropped by 1, then the symbol in a square of 0.42 × size.
    ASSERT_EQ(calls[2].kind, PaintCall::Kind::image);
    ASSERT_EQ(calls[3].kind, PaintCall::Kind::image);
    // 0.42 × 100 = 42, centred by a margin of (100 − 42) / 2 = 29 on each side.
    EXPECT_EQ(calls[3].rect, QRectF(29, 29, 42, 42));
    EXPECT_GT(calls[2].rect.center().y(), calls[3].rect.center().y());
    // The shadow's image may be larger than the symbol, so its exact size is left open: it only
    // has to cover the symbol's square moved down to (29, 30).
    EXPECT_TRUE(calls[2].rect.contains(calls[3].rect.translated(0, 1)));
}

// The colour of the symbol's most opaque pixel.
QColor symbolInk(const QImage& image) {
    // Starts fully transparent, so an empty image returns transparent black. Pixels at a symbol's
    // edge are blended and only partly opaque; taking the highest alpha finds the unblended ink.
    // Of equally opaque pixels the first in reading order is kept.
    QColor ink(0, 0, 0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > ink.alpha()) ink = pixel;
        }
    }
    return ink;
}

TEST(StickerBadge, ASymbolOnAWhiteOrNearWhiteDiscIsDeepNavyWithoutAShadow) {
    // White would vanish on white: the ink turns deep navy only for tints that light.
    EXPECT_EQ(stickerSymbolInk(QColor(Qt::white)), Palette::night.toQColor());
    EXPECT_EQ(stickerSymbolInk(QColor(0xF4, 0xF4, 0xF4)), Palette::night.toQColor());
    // Bright tints still count as dark enough for white. Among the greys the change lies between
    // #C0C0C0, at 192 a channel, and #F4F4F4, at 244.
    for (const char* tint : {"#FFD23F", "#5CE1F0", "#C0C0C0", "#E63946"}) {
        EXPECT_EQ(stickerSymbolInk(QColor(QString::fromLatin1(tint))), QColor(Qt::white)) << tint;
    }
    const auto calls = discLayers(true, Qt::white);
    // One call fewer than on a coloured earned disc: with no shadow painted, the symbol moves from
    // index 3 to index 2.
    ASSERT_EQ(calls.size(), 3u);  // disc, rim, symbol
    ASSERT_EQ(calls[2].kind, PaintCall::Kind::image);
    EXPECT_EQ(calls[2].rect, QRectF(29, 29, 42, 42));
    EXPECT_EQ(symbolInk(calls[2].image).rgb(), Palette::night.toQColor().rgb());
    // A coloured disc keeps its white symbol.
    EXPECT_EQ(symbolInk(discLayers(true)[3].image).rgb(), QColor(Qt::white).rgb());
}

TEST(StickerBadge, ADiscToEarnIsDeepNavyWithADashedSteelOutlineAndNoShadow) {
    const auto calls = discLayers(false);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].brush.color(), Palette::night.toQColor());
    // A plain brush has no gradient, so null shows that this disc is filled with one flat colour.
    EXPECT_EQ(calls[0].brush.gradient(), nullptr);
    EXPECT_EQ(calls[1].pen.color(), Palette::edge.toQColor());
    EXPECT_DOUBLE_EQ(calls[1].pen.widthF(), 3.5);
    // 8 drawn, 6 left out, counted in line widths.
    const auto dashes = calls[1].pen.dashPattern();
    ASSERT_EQ(dashes.size(), 2);
    // At a width of 3.5 the stored pattern is about 2.286 and 1.714; multiplying by the width
    // gives the lengths back, with a small rounding error. A change of the width alone would
    // therefore change the dashes too.
    EXPECT_NEAR(dashes[0] * 3.5, 8, 1e-9);
    EXPECT_NEAR(dashes[1] * 3.5, 6, 1e-9);
    ASSERT_EQ(calls[2].kind, PaintCall::Kind::image);
    EXPECT_EQ(calls[2].rect, QRectF(29, 29, 42, 42));
    // The symbol is steel.
    const QImage symbol = calls[2].image;
    // One fully opaque steel pixel is enough, as blended edge pixels would not match exactly. Both
    // loop conditions test the flag, so the search ends at the first hit.
    bool steel = false;
    for (int y = 0; y < symbol.height() && !steel; ++y) {
        for (int x = 0; x < symbol.width() && !steel; ++x) {
            const QColor pixel = symbol.pixelColor(x, y);
            steel = pixel.alpha() == 255 && pixel.rgb() == Palette::edge.toQColor().rgb();
        }
    }
    EXPECT_TRUE(steel);
}

TEST(StickerBadge, AnEarnedRibbonIsCreamWithoutAnOutlineAndOneToEarnIsNavyOutlinedInSteel) {
    const QRectF rect(0, 0, 80, 16);
    for (const bool earned : {true, false}) {
        SCOPED_TRACE(earned);
        TestSupport::RecordingPaintDevice device;
        QPainter painter(&device);
        paintStickerRibbon(painter, rect, earned);
        painter.end();
        const auto& calls = device.calls();
        // The extra call of a ribbon to earn is its outline. The count is asserted before calls[1]
        // is read.
        ASSERT_EQ(calls.size(), earned ? 1u : 2u);
        EXPECT_EQ(calls[0].path, ribbonShape(rect));
        EXPECT_EQ(calls[0].brush.color(), earned ? Palette::cream.toQColor() : Palette::card.toQColor());
        EXPECT_FALSE(calls[0].strokes());
        if (!earned) {
            EXPECT_FALSE(calls[1].fills());
            EXPECT_EQ(calls[1].pen.color(), Palette::edge.toQColor());
            EXPECT_DOUBLE_EQ(calls[1].pen.widthF(), 1);
        }
    }
}

TEST(StickerBadge, ACellReachesQmlWithItsTintAndRibbon) {
    StickerCell cell;
    cell.id = "answers-10";
    cell.symbol = "star.fill";
    cell.title = "10 answers";
    cell.ribbon = "10";
    // The cell has no colour, ribbon date or other tint source set here, so the map must supply
    // the raised shade itself. An absent ribbon becomes an empty string further down, and the date
    // is read in QML as a plain yes or no.
    const QVariantMap map = stickerCellMap(cell);
    EXPECT_EQ(map.value("tint").value<QColor>(), Palette::raised.toQColor());
    EXPECT_EQ(map.value("ribbon").toString(), "10");
    EXPECT_FALSE(map.value("earned").toBool());
    cell.ribbon.reset();
    cell.earned = RavuzUzov::Timestamp{1};
    EXPECT_EQ(stickerCellMap(cell).value("ribbon").toString(), "");
    EXPECT_TRUE(stickerCellMap(cell).value("earned").toBool());
}

// Searches depth first, beginning with the item itself, and returns null when nothing matches.
// Only the start of the class name is compared because QML appends a suffix to the names of types
// it extends. The item passed in must not be null.
QQuickItem* findItem(QQuickItem* item, const char* type) {
    if (QByteArray(item->metaObject()->className()).startsWith(type)) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, type)) return found;
    }
    return nullptr;
}

TEST(StickerBadge, TheBadgeTucksItsRibbonUnderTheDiscOnlyForALadder) {
    QQmlEngine engine;
    // The kit is installed before anything is loaded, since the QML built below imports RacerUI.
    installRacerKit(engine);
    const auto load = [&](const QByteArray& cell, int size) {
        QQmlComponent component(&engine);
        // The parentheses round the cell matter: a QML binding that begins with a brace is read as
        // a block of statements, not as an object.
        component.setData("import QtQuick\nimport RacerUI\nRacerStickerBadge { size: " + QByteArray::number(size) +
                              "; cell: (" + cell + ") }",
                          QUrl("qrc:/sticker-badge-test.qml"));
        // A created root object has no parent, so the caller owns it and the unique_ptr deletes
        // it. If creation fails the pointer is null, and the component's error text explains why.
        std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(item) << component.errorString().toStdString();
        return item;
    };
    const auto ladder = load(R"({symbol: "star.fill", ribbon: "1,000", earned: true, tint: "#FFD23F"})", 40);
    ASSERT_TRUE(ladder);
    QQuickItem* ribbon = findItem(ladder.get(), "RacerUI::RacerStickerRibbon");
    ASSERT_TRUE(ribbon);
    EXPECT_TRUE(ribbon->isVisible());
    EXPECT_DOUBLE_EQ(ribbon->property("textSize").toDouble(), 10);
    // The ribbon is wider than its disc, 44 against 40. It starts at 40 − 4.8 = 35.2, so its top
    // 4.8 overlap the disc and the rest makes the badge taller than 40.
    EXPECT_DOUBLE_EQ(ribbon->width(), 44);
    EXPECT_DOUBLE_EQ(ribbon->y(), 40 - 0.12 * 40);
    EXPECT_GT(ladder->implicitHeight(), 40);

    const auto single = load(R"({symbol: "star.fill", ribbon: "", earned: false})", 72);
    ASSERT_TRUE(single);
    EXPECT_DOUBLE_EQ(single->implicitHeight(), 72);
    EXPECT_DOUBLE_EQ(single->implicitWidth(), 72);
    // The ribbon's item exists for a single sticker as well and is merely hidden, so the search
    // still finds it, and the badge keeps the bare size of 72.
    EXPECT_FALSE(findItem(single.get(), "RacerUI::RacerStickerRibbon")->isVisible());
}

}  // namespace
