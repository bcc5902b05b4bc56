// The two building blocks of the item screens: the wrapping row (measured from plain sizes,
// then laid out in a window) and the item badge (its look per item and state, and its
// symbols in the symbol table).

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "RacerUI/Kit/FlowRow.h"
#include "RacerUI/Kit/ItemBadge.h"
#include "RacerUI/Kit/ItemSymbols.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/RacerWrapLayout.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"
#include "SharedSymbols/SymbolTable.h"

// A static library's QML plugin is linked in only if something refers to it; without this line the
// import RacerUI in the QML strings below would not resolve.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

// Initialising this constant makes the call before the tests run. Only that effect is wanted, so
// the pointer goes unused.
[[maybe_unused]] const auto* const kApplication = TestSupport::addOffscreenQuickApplication("item-views-tests");

// An infinite limit stands for no width given: no row can grow past it, so nothing wraps.
constexpr double none = std::numeric_limits<double>::infinity();

// Every case uses a spacing of 8, both between children and between rows. The size is that of the
// rows in use, with the width capped at the limit.
TEST(FlowRow, MeasuresTheWidthItsRowsUse) {
    struct Case {
        const char* name;
        std::vector<QSizeF> sizes;
        double limit;
        QSizeF size;
        std::vector<QPointF> positions;
    };
    // With sizes 30 and 40 a row needs 30 + 8 + 40 = 78, so a limit of 78 keeps one row and 77
    // makes two. The wrapped size is then the widest row, 40, not the 77 offered, and the height
    // is 10 + 8 + 20 = 38. In the last case the three rows start at 0, 18 and 46 and end at 51,
    // while the child of 200 is reported as 100.
    const std::vector<Case> cases{
        {"no children", {}, 100, {0, 0}, {}},
        {"no width: one row", {{30, 10}, {40, 20}, {50, 10}}, none, {136, 20}, {{0, 0}, {38, 0}, {86, 0}}},
        {"width 0: a row each, reported width 0", {{30, 10}, {40, 20}}, 0, {0, 38}, {{0, 0}, {0, 18}}},
        {"an exact fit stays in the row", {{30, 10}, {40, 20}}, 78, {78, 20}, {{0, 0}, {38, 0}}},
        {"one short of the fit wraps", {{30, 10}, {40, 20}}, 77, {40, 38}, {{0, 0}, {0, 18}}},
        {"an over-wide first child keeps its row", {{200, 10}, {40, 20}}, 100, {100, 38}, {{0, 0}, {0, 18}}},
        {"an over-wide child after another wraps", {{30, 10}, {200, 20}, {10, 5}}, 100, {100, 51},
         {{0, 0}, {0, 18}, {0, 46}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(flowRowSize(c.sizes, 8, c.limit), c.size);
        EXPECT_EQ(wrapPositions(c.sizes, 8, c.limit), c.positions);
    }
}

// The same 50 and 60 wide children are laid out with and without a width. The free row needs 50 +
// 10 + 60 = 120; the narrow one has only 100 and wraps.
TEST(FlowRow, LaysItsChildrenOutInAWindow) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(import QtQuick
import RacerUI
Item {
    width: 300; height: 200
    FlowRow {
        objectName: "free"
        spacing: 10
        Rectangle { implicitWidth: 50; implicitHeight: 20 }
        Rectangle { implicitWidth: 60; implicitHeight: 30 }
    }
    FlowRow {
        objectName: "narrow"
        y: 100
        width: 100
        spacing: 10
        Rectangle { implicitWidth: 50; implicitHeight: 20 }
        Rectangle { implicitWidth: 60; implicitHeight: 30 }
        Rectangle { visible: false; implicitWidth: 500; implicitHeight: 500 }
    }
    FlowRow { objectName: "empty"; spacing: 10 }
})",
                      QUrl("qrc:/flow-row-test.qml"));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    QQuickWindow window;
    window.resize(300, 200);
    // This sets the visual parent only, so root still owns the item. The window is declared after
    // root and is destroyed first. Positions are read after the grab, because rendering a frame is
    // what runs the pending layout.
    qobject_cast<QQuickItem*>(root.get())->setParentItem(window.contentItem());
    (void)window.grabWindow();

    auto* free = root->findChild<QQuickItem*>("free");
    EXPECT_EQ(QSizeF(free->implicitWidth(), free->implicitHeight()), QSizeF(120, 30));
    EXPECT_EQ(free->childItems()[1]->position(), QPointF(60, 0));
    // Two rows give a height of 20 + 10 + 30 = 60 and a width of 60, the wider child. The hidden
    // 500 by 500 child adds neither size nor spacing.
    auto* narrow = root->findChild<QQuickItem*>("narrow");
    EXPECT_EQ(QSizeF(narrow->implicitWidth(), narrow->implicitHeight()), QSizeF(60, 60));
    EXPECT_EQ(narrow->childItems()[1]->position(), QPointF(0, 30));
    // The wrapped child keeps its implicit size and is not stretched to the row's 100.
    EXPECT_EQ(narrow->childItems()[1]->size(), QSizeF(60, 30));
    auto* empty = root->findChild<QQuickItem*>("empty");
    EXPECT_EQ(QSizeF(empty->implicitWidth(), empty->implicitHeight()), QSizeF(0, 0));
}

// A bright badge draws a night symbol on the theme's ink inside a translucent white ring. A dimmed
// one draws a mist symbol on night with an edge ring, so no theme ink appears in its expected
// colours.
TEST(ItemBadge, BrightAndDimmedSwapTheirColours) {
    const auto night = Palette::night.toQColor();
    struct Case {
        const char* itemID;
        RavuzUzov::RacerTheme theme;
        bool dimmed;
        QString symbol;
        QColor symbolColour;
        QColor fill;
        QColor ring;
    };
    // The mystery ID has no symbol of its own here and shows the shipping box.
    const std::vector<Case> cases{
        {"booster", RavuzUzov::RacerTheme::street, false, "flame.fill", night,
         themeInk(RavuzUzov::RacerTheme::street).toQColor(), QColor::fromRgbF(1, 1, 1, 0.3f)},
        {"grip", RavuzUzov::RacerTheme::space, false, "steeringwheel", night,
         themeInk(RavuzUzov::RacerTheme::space).toQColor(), QColor::fromRgbF(1, 1, 1, 0.3f)},
        {"fireworks", RavuzUzov::RacerTheme::space, true, "fireworks", Palette::mist.toQColor(), night,
         Palette::edge.toQColor()},
        {"mystery", RavuzUzov::RacerTheme::street, true, "shippingbox.fill", Palette::mist.toQColor(), night,
         Palette::edge.toQColor()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemID);
        const auto look = itemBadgeLook(c.theme, c.itemID, 40, c.dimmed);
        EXPECT_EQ(look.symbol, c.symbol);
        // The symbol takes 0.45 of the badge: 40 * 0.45 = 18. The loaded badge below must show the
        // same number.
        EXPECT_DOUBLE_EQ(look.symbolSize, 18);
        EXPECT_DOUBLE_EQ(look.ringWidth, 1.5);
        EXPECT_EQ(look.symbolColour, c.symbolColour);
        EXPECT_EQ(look.fill, c.fill);
        EXPECT_EQ(look.ring, c.ring);
    }
}

TEST(ItemBadge, EveryItemSymbolIsInTheSymbolTableAndTheBadgeLoads) {
    // The mystery ID is in the list so that the fallback symbol is looked up too.
    for (const char* id : {"booster", "rocket-start", "grip", "shield", "lucky-charm", "bubble-blaster", "spare-parts",
                           "fireworks", "race-camera", "mystery"}) {
        EXPECT_TRUE(SharedSymbols::symbolIcon(itemSymbolName(id)).has_value()) << id;
    }
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport RacerUI\nRacerItemBadge { theme: \"space\"; itemID: \"grip\"; size: 40; "
                      "dimmed: true }",
                      QUrl("qrc:/badge-test.qml"));
    std::unique_ptr<QObject> badge(component.create());
    ASSERT_TRUE(badge) << component.errorString().toStdString();
    // Found by object name, so renaming the symbol in the badge's QML makes this lookup return
    // null.
    auto* symbol = badge->findChild<QObject*>("itemBadge.symbol");
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->property("name").toString(), "steeringwheel");
    EXPECT_DOUBLE_EQ(symbol->property("pointSize").toDouble(), 18);
    EXPECT_EQ(badge->property("implicitWidth").toDouble(), 40);
}

}  // namespace
