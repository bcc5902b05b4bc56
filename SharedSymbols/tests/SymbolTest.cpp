/*
 * Checks the symbol table against the icon files built into the program, then the pictures drawn
 * from it. The picture tests read pixels back, so they cover the tint, the fallback, the size
 * limits and the cache together.
 */
#include <set>
#include <string>

#include <QFile>
#include <gtest/gtest.h>

#include "SharedSymbols/SymbolImages.h"
#include "SharedSymbols/SymbolTable.h"

namespace {

using namespace SharedSymbols;

TEST(SymbolTable, EveryIconIsInTheResources) {
    // The fallback is a constant outside the table, so the loop below need not reach it.
    EXPECT_TRUE(QFile::exists(symbolIconResource(fallbackSymbolIcon)));
    for (const auto& entry : symbolTable()) {
        EXPECT_TRUE(QFile::exists(symbolIconResource(entry.icon))) << entry.symbol << " -> " << entry.icon;
    }
}

TEST(SymbolTable, LooksUpExactNamesOnly) {
    EXPECT_EQ(symbolIcon("star.fill"), "star");
    EXPECT_EQ(symbolIcon("fuelpump.fill"), "gas-station");
    // The first and the last entry are reachable through the search.
    EXPECT_EQ(symbolIcon(symbolTable().front().symbol), symbolTable().front().icon);
    EXPECT_EQ(symbolIcon(symbolTable().back().symbol), symbolTable().back().icon);
    EXPECT_EQ(symbolIcon("Star.fill"), std::nullopt);
    // The binary search stops at a neighbouring entry for such a name; the equality check after it
    // is what refuses it.
    EXPECT_EQ(symbolIcon("star.fil"), std::nullopt);
    EXPECT_EQ(symbolIcon(""), std::nullopt);
}

TEST(SymbolImages, PaintsTheIconInOneColour) {
    const QColor red(255, 0, 0);
    const auto image = symbolImage("star.fill", 48, red);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(48, 48));
    int opaque = 0;
    int clear = 0;
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            const QColor pixel = image->pixelColor(x, y);
            // A fully transparent pixel carries no colour to compare.
            if (pixel.alpha() == 0) {
                ++clear;
                continue;
            }
            if (pixel.alpha() == 255) ++opaque;
            // Unpremultiplied, every painted pixel is the tint (edges keep only their coverage).
            EXPECT_EQ(pixel.red(), 255);
            EXPECT_EQ(pixel.green(), 0);
            EXPECT_EQ(pixel.blue(), 0);
        }
    }
    EXPECT_GT(opaque, 48 * 48 / 5);  // the star covers a good part of the square
    EXPECT_GT(clear, 0);             // and leaves its corners empty
}

TEST(SymbolImages, UnknownNamesDrawTheFallbackAndBadSizesNothing) {
    EXPECT_FALSE(symbolImage("no.such.symbol", 24, Qt::white));
    const auto fallback = symbolImageOrFallback("no.such.symbol", 24, Qt::white);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->size(), QSize(24, 24));
    // Two unknown names give equal pictures, and the next checks show that a known name doesn't
    // get the fallback.
    EXPECT_EQ(*fallback, *symbolImageOrFallback("another.unknown", 24, Qt::white));
    EXPECT_NE(*fallback, *symbolImage("star.fill", 24, Qt::white));
    EXPECT_EQ(*symbolImageOrFallback("star.fill", 24, Qt::white), *symbolImage("star.fill", 24, Qt::white));

    // 0 and 4097 lie just outside the accepted range.
    for (int size : {0, -3, 4097}) {
        EXPECT_FALSE(symbolImage("star.fill", size, Qt::white)) << size;
        EXPECT_FALSE(symbolImageOrFallback("star.fill", size, Qt::white)) << size;
    }
}

TEST(SymbolImages, ColourAndSizeArePartOfTheCacheKey) {
    const auto red = symbolImage("heart.fill", 32, Qt::red);
    const auto blue = symbolImage("heart.fill", 32, Qt::blue);
    const auto small = symbolImage("heart.fill", 16, Qt::red);
    ASSERT_TRUE(red && blue && small);
    // The centre pixel must be fully covered by the icon to equal the opaque tint.
    EXPECT_EQ(red->pixelColor(16, 16), QColor(Qt::red));
    EXPECT_EQ(blue->pixelColor(16, 16), QColor(Qt::blue));
    EXPECT_EQ(small->size(), QSize(16, 16));
    // A second request is served from the cache: the same shared pixels.
    EXPECT_EQ(symbolImage("heart.fill", 32, Qt::red)->cacheKey(), red->cacheKey());
}

}  // namespace
