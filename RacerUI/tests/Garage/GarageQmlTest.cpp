// The garage's buying views loaded offscreen on the software renderer over a garage model with
// a scripted host: the pip strip's arrangement, the card grid's places, the upgrade button,
// the coin-shop sheet's own compact form and its Escape, the hero band's choice and button;
// and every symbol name the presenters choose or the garage's QML writes has an icon.

#include <functional>

#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Garage/PurchaseSheet.h"
#include "RacerUI/Garage/VehiclesHero.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Kit/VersusBars.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"
#include "ScriptedGarageHost.h"
#include "SharedSymbols/SymbolTable.h"

// Names the statically linked plugin so that the linker keeps it and `import RacerUI` finds its
// types. It stands outside the namespaces because it refers to a symbol the plugin defines at
// global scope.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::GarageTests;

// Runs during static initialisation, before the tests; nothing reads the pointer. The US English
// locale matters to the checks below, which compare whole texts such as "Buy for 100 coins".
[[maybe_unused]] const auto* const kApplication = TestSupport::addOffscreenQuickApplication(
    "garage-qml-tests", TestSupport::TestLocale::usEnglish);

class GarageQml : public ::testing::Test {
protected:
    GarageQml() { installRacerKit(engine); }

    // Puts the imports before the body, which must hold one root object, and hands the created
    // object to the caller. If the QML does not compile or create, the test fails with the
    // engine's message and null comes back, so callers assert before use.
    std::unique_ptr<QObject> load(const QByteArray& body) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Layouts\nimport RacerUI\n" + body, QUrl("qrc:/garage-test.qml"));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }

    // Searches the visual children depth first, so it also finds items that a Repeater or Loader
    // made, and hidden ones: finding an item does not mean it is shown. The root itself is not
    // tested; null means no match or a root that is no item.
    static QQuickItem* child(QObject* root, const QString& name) {
        auto* item = qobject_cast<QQuickItem*>(root);
        if (!item) return nullptr;
        for (QQuickItem* candidate : item->childItems()) {
            if (candidate->objectName() == name) return candidate;
            if (QQuickItem* found = child(candidate, name)) return found;
        }
        return nullptr;
    }
    static void settle() {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    // The item drawn alone in a window, saved when pictures are asked for (make screenshots).
    static void picture(QObject* object, const char* name) {
        const QByteArray folder = qgetenv("RACER_GARAGE_PICTURES");
        auto* item = qobject_cast<QQuickItem*>(object);
        if (folder.isEmpty() || !item) return;
        QQuickWindow window;
        window.setColor(QColor::fromRgbF(0.043f, 0.082f, 0.157f));
        window.resize(static_cast<int>(item->width()), static_cast<int>(item->height()));
        // The window is local and its content item dies with it, so the item is moved in for the
        // drawing and given back to its old parent before the window goes.
        QQuickItem* parent = item->parentItem();
        item->setParentItem(window.contentItem());
        window.show();
        // Laid out in the window first; a view that grew is drawn whole.
        for (int pass = 0; pass < 3; ++pass) {
            settle();
            (void)window.grabWindow();
            // An item's implicit height may be known only after it was laid out at this width,
            // hence the repeated passes. The height just grows, and the item keeps the new one
            // after the picture.
            if (item->implicitHeight() > item->height()) item->setHeight(item->implicitHeight());
            window.resize(static_cast<int>(item->width()), static_cast<int>(item->height()));
        }
        settle();
        const QImage image = window.grabWindow();
        item->setParentItem(parent);
        const QString file = QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromUtf8(name) + ".png";
        EXPECT_TRUE(image.save(file)) << file.toStdString();
    }
    // What the views are given as the shell model: an object holding the garage model.
    // The shell's members the garage reads; the pit-stop card's items model stays empty.
    QVariant shellWith(GarageModel& garage) {
        // QML reads the map as a plain object with `garage` and `items`. It holds a bare pointer,
        // so the garage model must outlive its use by the view.
        return QVariantMap{{"garage", QVariant::fromValue<QObject*>(&garage)},
                           {"items", QVariant::fromValue<QObject*>(nullptr)}};
    }

    // A member of the fixture, so it outlives the objects that the test bodies hold in local
    // pointers.
    QQmlEngine engine;
};

TEST_F(GarageQml, PipStripTakesOneRowWhenItFitsElseTwo) {
    // The parentheses make `levels` an object literal; bare braces would be read as a block of
    // statements.
    auto strip = load("RacerPipStrip { count: 5; turboFrom: 4; turboLocked: true;"
                      " levels: ({speed: 3, acceleration: 1, handling: 0, ruggedness: 2}) }");
    ASSERT_TRUE(strip);
    auto* item = qobject_cast<QQuickItem*>(strip.get());
    item->setWidth(item->implicitWidth() + 40);
    settle();
    QQuickItem* speed = child(item, "pipGroup.speed");
    QQuickItem* acceleration = child(item, "pipGroup.acceleration");
    QQuickItem* handling = child(item, "pipGroup.handling");
    ASSERT_TRUE(speed && acceleration && handling);
    EXPECT_TRUE(strip->property("oneRow").toBool());
    EXPECT_EQ(handling->y(), speed->y());
    // Too narrow for one row: speed and acceleration above handling and ruggedness.
    item->setWidth(120);
    settle();
    EXPECT_FALSE(strip->property("oneRow").toBool());
    EXPECT_GT(handling->y(), speed->y());
    EXPECT_EQ(handling->x(), speed->x());
    EXPECT_EQ(acceleration->y(), speed->y());
}

// The badges' widths are measured from their texts, not from hidden copies: in each
// arrangement the badges laid out take exactly the measured width, on a card and on the
// panel, at the default and the larger text size.
TEST_F(GarageQml, BadgeWidthsMeasuredFromTheTextsMatchTheBadgesLaidOut) {
    const QByteArray forSale =
        "badges: [{kind: \"price\", text: \"1,200 coins\", symbol: \"\", accessibilityLabel: \"1,200 coins\"},\n"
        "         {kind: \"goal\", text: \"Goal\", symbol: \"target\", accessibilityLabel: \"Goal\"}]\n"
        "shortBadges: [{kind: \"price\", text: \"1,200\", symbol: \"\", accessibilityLabel: \"1,200 coins\"},\n"
        "              {kind: \"goal\", text: \"Goal\", symbol: \"target\", accessibilityLabel: \"Goal\"}]\n";
    const QByteArray owned =
        "badges: [{kind: \"owned\", text: \"Owned\", symbol: \"checkmark\", accessibilityLabel: \"Owned\"},\n"
        "         {kind: \"selected\", text: \"Selected\", symbol: \"star.fill\", accessibilityLabel: \"Selected\"}]\n"
        "shortBadges: []\n";
    for (const bool larger : {false, true}) {
        // The setting is shared by the whole process; the last line of the test puts it back for
        // the tests that follow.
        RacerEnvironment::shared().setLargerText(larger);
        for (const QByteArray& variant : {forSale + "panel: false", forSale + "panel: true", owned + "panel: true"}) {
            SCOPED_TRACE(variant.toStdString() + (larger ? " larger" : ""));
            auto badges = load("RacerGarageBadges {\n" + variant + "\n}");
            ASSERT_TRUE(badges);
            auto* item = qobject_cast<QQuickItem*>(badges.get());
            QQuickWindow window;
            window.resize(800, 300);
            item->setParentItem(window.contentItem());
            // The first child is the layout that holds the badges; its implicit width is what was
            // really laid out, while rowWidth, columnWidth and shortWidth are the measured values.
            QQuickItem* laidOut = item->childItems().value(0);
            ASSERT_TRUE(laidOut);
            const double row = item->property("rowWidth").toDouble();
            const double column = item->property("columnWidth").toDouble();
            const bool hasShort = !variant.startsWith(owned);
            const double shorter = item->property("shortWidth").toDouble();
            EXPECT_GT(row, column);
            // Sets a width and lets the view choose; grabbing the window makes it polish and lay
            // out, which the events alone need not do for a window not shown.
            auto arrangedAt = [&](double width) {
                item->setWidth(width);
                for (int pass = 0; pass < 3; ++pass) {
                    settle();
                    (void)window.grabWindow();
                }
                return laidOut->implicitWidth();
            };
            // An exact fit keeps arrangement 0, one row. One pixel less gives 1, the column, and
            // one pixel less than the column gives 2, the short texts. The limits come from
            // measured widths, so they hold at either text size.
            EXPECT_DOUBLE_EQ(arrangedAt(row), row);
            EXPECT_EQ(item->property("arrangement").toInt(), 0);
            EXPECT_DOUBLE_EQ(arrangedAt(row - 1), column);
            EXPECT_EQ(item->property("arrangement").toInt(), 1);
            if (hasShort) {
                EXPECT_LT(shorter, column);
                EXPECT_DOUBLE_EQ(arrangedAt(column - 1), shorter);
                EXPECT_EQ(item->property("arrangement").toInt(), 2);
            }
            // Taken out of the window before the window is destroyed at the end of the round; the
            // badges, declared earlier, live a little longer.
            item->setParentItem(nullptr);
        }
    }
    RacerEnvironment::shared().setLargerText(false);
}

TEST_F(GarageQml, CardGridPlacesCardsInRowsAsTallAsTheirTallestCard) {
    // Two cards of 150 and one gap of 14 make 314, so this is the narrowest width with two
    // columns; 313 below falls to one.
    auto grid = load("RacerCardGrid { width: 314; minimumCardWidth: 150; spacing: 14\n"
                     " Rectangle { implicitHeight: 100 } Rectangle { implicitHeight: 140 }"
                     " Rectangle { implicitHeight: 90 } }");
    ASSERT_TRUE(grid);
    auto* item = qobject_cast<QQuickItem*>(grid.get());
    settle();
    const auto cards = item->childItems();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_EQ(item->property("columns").toInt(), 2);
    EXPECT_EQ(cards[1]->position(), QPointF(164, 0));
    // The first card is stretched from 100 to its row's 140; the third, alone in its row, keeps 90
    // and one column's width. The second row starts at 140 + 14 = 154 and the grid ends at 154 +
    // 90 = 244.
    EXPECT_EQ(cards[0]->size(), QSizeF(150, 140));
    EXPECT_EQ(cards[2]->position(), QPointF(0, 154));
    EXPECT_EQ(cards[2]->size(), QSizeF(150, 90));
    EXPECT_DOUBLE_EQ(item->implicitHeight(), 244);
    item->setWidth(313);
    settle();
    EXPECT_EQ(item->property("columns").toInt(), 1);
    // In one column the heights add up with two gaps: 330 + 28 = 358.
    EXPECT_DOUBLE_EQ(item->implicitHeight(), 100 + 140 + 90 + 28);
}

TEST_F(GarageQml, UpgradeButtonIsAtLeast72By44AndFadesWhenDisabled) {
    auto button = load("RacerUpgradeButton { text: \"40\"; enabled: false }");
    ASSERT_TRUE(button);
    auto* item = qobject_cast<QQuickItem*>(button.get());
    EXPECT_GE(item->implicitWidth(), 72);
    EXPECT_GE(item->implicitHeight(), 44);
    EXPECT_DOUBLE_EQ(item->opacity(), 0.45);
}

TEST_F(GarageQml, TheSheetMeasuresItsOwnWidthAndEscapeCloses) {
    // With the environment not compact, the compact form can come from the sheet's width alone.
    RacerEnvironment::shared().setCompact(false);
    ScriptedGarageHost host;
    host.current = TestBuilders::racer(1);
    host.current->economy.availablePointsUnits = 1600;
    GarageModel garage(host);
    ASSERT_TRUE(garage.offerVehicle("balanced", host.current->id));
    // 599 is one pixel below the width at which the sheet leaves its compact form. The test adds a
    // counter to the sheet and its own close function, which counts the calls.
    auto sheet = load("RacerPurchaseSheet { id: sheet; width: 599; height: 700; property int closes: 0;"
                      " close: function() { sheet.closes += 1 } }");
    ASSERT_TRUE(sheet);
    sheet->setProperty("model", shellWith(garage));
    settle();
    picture(sheet.get(), "sheet-599");
    EXPECT_EQ(child(sheet.get(), "purchase.title")->property("text").toString(), "Buy Balanced?");
    QQuickItem* confirm = child(sheet.get(), "purchase.confirm");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->property("text").toString(), "Buy for 100 coins");
    EXPECT_TRUE(confirm->property("compact").toBool());
    sheet->setProperty("width", 600);
    settle();
    EXPECT_FALSE(confirm->property("compact").toBool());
    // Calls cancel by name and sends no key press; what is checked is that cancel calls close
    // once.
    QMetaObject::invokeMethod(sheet.get(), "cancel");
    EXPECT_EQ(sheet->property("closes").toInt(), 1);
    // Without an offer the sheet is empty.
    garage.setGarageConfirmation(std::nullopt);
    settle();
    // Uses the pointer taken earlier, so it relies on the button staying alive while hidden.
    EXPECT_FALSE(confirm->isVisible());
}

TEST_F(GarageQml, HeroBandShowsTheVehiclesHeroButtonOrNothingForThePitStop) {
    ScriptedGarageHost host;
    host.current = TestBuilders::racer(1);
    host.current->economy.availablePointsUnits = 1600;
    GarageModel garage(host);
    auto band = load("RacerGarageHero { width: 600 }");
    ASSERT_TRUE(band);
    band->setProperty("model", shellWith(garage));
    settle();
    QQuickItem* hero = child(band.get(), "garage.hero");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->property("text").toString(), "Buy for 100 coins");
    // The band is held as a plain QObject with no C++ member for openOffer, so the spy finds the
    // signal by its text signature.
    QSignalSpy offers(band.get(), SIGNAL(openOffer()));
    QMetaObject::invokeMethod(hero, "clicked");
    EXPECT_EQ(offers.count(), 1);
    garage.setGarageConfirmation(std::nullopt);

    // With a race vehicle and the pit stop's tab, the band is empty.
    host.current->economy.vehicles["balanced"] = {};
    host.current->selectedVehicleID = "balanced";
    garage.setGarageTab(GarageTab::pitStop);
    // The racer was changed in the host directly, which tells nobody; this signal makes the views
    // read it again.
    emit garage.surroundingsChanged();
    settle();
    // The search finds hidden items too, so null means the button is not there at all. The later
    // checks look it up again instead of using the old pointer.
    EXPECT_FALSE(child(band.get(), "garage.hero"));
    garage.setGarageTab(GarageTab::vehicles);
    settle();
    ASSERT_TRUE(child(band.get(), "garage.hero"));
    EXPECT_EQ(child(band.get(), "garage.hero")->property("text").toString(), "Race with this");
}

// A strength of the panel's detail, as the presenter hands it over.
QVariantMap strength(const char* key, const char* control) {
    return {{"key", key}, {"name", "Top speed"}, {"symbol", "steeringwheel"}, {"helps", true}, {"helpsLabel", "Helps"},
            {"level", 1}, {"count", 5}, {"turboFrom", 4}, {"turboLocked", true}, {"levelLabel", "level 1 of 5"},
            {"value", 50}, {"valueText", "50"}, {"valueLabel", "Top speed 50 of 100"}, {"control", control},
            {"turboUpgrade", false}, {"price", "80"}, {"upgradeLabel", "Upgrade Top speed for 80 coins"},
            {"upgradeEnabled", true}, {"maxLabel", "Top speed is at max"}};
}

// The detail panel in a card of a given width, shown in a window of its own so that its
// layouts run; `show` hands it a detail and lets it lay out.
struct ShownPanel {
    // Declared before the window and so destroyed after it; the destructor first takes the item
    // out of the window, whose content item is about to go.
    std::unique_ptr<QObject> card;
    QQuickWindow window;
    QQuickItem* item = nullptr;
    // Left null by the constructor; a test must set it before calling show.
    QQuickItem* panel = nullptr;

    ShownPanel(std::unique_ptr<QObject> loaded, int windowWidth) : card(std::move(loaded)) {
        window.resize(windowWidth, 900);
        item = qobject_cast<QQuickItem*>(card.get());
        if (item) item->setParentItem(window.contentItem());
        window.show();
    }
    ~ShownPanel() {
        if (item) item->setParentItem(nullptr);
    }
    // The fixture's settle is a protected member, which this struct cannot reach, so the test
    // passes it in. The whole detail is replaced each time.
    void show(const QVariantMap& detail, void (*settle)()) {
        panel->setProperty("detail", detail);
        for (int i = 0; i < 3; ++i) {
            settle();
            (void)window.grabWindow();
        }
    }
};

TEST_F(GarageQml, DetailPanelStacksItsRowsAsTheyComeAndGo) {
    ShownPanel view(load("RacerCard { width: 420\n RacerGarageDetailPanel { Layout.fillWidth: true } }"), 500);
    ASSERT_TRUE(view.item);
    QQuickItem* panel = view.panel = child(view.card.get(), "garage.panel");
    ASSERT_TRUE(panel);
    QVariantMap detail{{"name", "Buddy"}, {"nameSize", 30}, {"roleLine", "Balanced starter"}, {"owned", true},
                       {"badges", QVariantList{QVariantMap{{"kind", "owned"}, {"text", "Owned"}, {"symbol", "checkmark"},
                                                           {"accessibilityLabel", "Owned"}}}},
                       {"need", ""}, {"turboNote", false}, {"turboNoteText", "Win Zero's Gold Cup to unlock Turbo!"},
                       {"buyHint", ""}, {"strengths", QVariantList{strength("speed", "upgrade")}}};
    view.show(detail, settle);
    // Rows arrive and a note comes in after the panel was first laid out.
    detail["strengths"] = QVariantList{strength("speed", "max"), strength("acceleration", "upgrade"),
                                       strength("handling", "upgrade"), strength("ruggedness", "none")};
    detail["turboNote"] = true;
    view.show(detail, settle);
    // Each shown part lies below the one before it.
    double bottom = 0;
    int shown = 0;
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* column) {
        for (QQuickItem* part : column->childItems()) {
            if (!part->isVisible() || part->height() <= 0) continue;
            // An unnamed column merely groups parts, so its children are checked instead; a named
            // one counts as a single part. The class is matched by name, which needs no header for
            // its type.
            if (part->objectName().isEmpty() && part->inherits("QQuickColumnLayout")) {
                walk(part);
                continue;
            }
            // Scene coordinates let parts from different columns be compared. Half a pixel is
            // allowed for rounding.
            const QRectF r = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
            EXPECT_GE(r.top() + 0.5, bottom) << part->objectName().toStdString() << " overlaps the part above it";
            EXPECT_GE(r.height() + 0.5, part->implicitHeight()) << part->objectName().toStdString() << " is squeezed";
            bottom = r.bottom();
            ++shown;
        }
    };
    walk(panel);
    EXPECT_GE(shown, 7);  // name, role, badges, four strengths (the note counts too)
    QQuickItem* note = child(panel, "garage.turboLocked");
    ASSERT_TRUE(note && note->isVisible());
}

// In a card too narrow for a strength's pips beside its name (the short window, or larger
// text), the rows keep to the card: the pips go under the name instead of widening the panel.
TEST_F(GarageQml, DetailPanelRowsKeepToANarrowCard) {
    // The window is 100 wider than the card, so the card's edge, not the window's, is the limit
    // checked.
    ShownPanel view(load("RacerCard { width: 300\n RacerGarageDetailPanel { Layout.fillWidth: true } }"), 400);
    ASSERT_TRUE(view.item);
    view.panel = child(view.card.get(), "garage.panel");
    ASSERT_TRUE(view.panel);
    view.show({{"name", "Buddy"}, {"nameSize", 30}, {"roleLine", "Balanced starter"}, {"owned", true},
                {"badges", QVariantList{}}, {"need", ""}, {"turboNote", false}, {"buyHint", ""},
                {"strengths", QVariantList{strength("speed", "upgrade")}}},
               settle);
    QQuickItem* item = view.item;
    QObject* card = view.card.get();
    const double right = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).right();
    for (const char* name : {"garage.panel", "garage.level.speed", "garage.upgrade.speed", "garage.stat.speed"}) {
        QQuickItem* part = child(card, name);
        ASSERT_TRUE(part) << name;
        const QRectF r = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
        EXPECT_LE(r.right(), right + 0.5) << name << " reaches " << r.right() << " past the card's " << right;
    }
    EXPECT_GT(child(card, "garage.level.speed")->mapToScene({0, 0}).y(),
              child(card, "garage.helps.speed")->mapToScene({0, 0}).y());  // the pips under the name
}

// The garage screen drawn over a scripted host for review (make screenshots): the space
// edition after the Gold Cup, with Turbo buttons, and a saved vehicle this version does not
// know.
TEST_F(GarageQml, ScreenOfTheSpaceEditionAfterTheGoldCupWithAnUnavailableVehicle) {
    ScriptedGarageHost host;
    host.edition = RavuzUzov::RacerTheme::space;
    host.current = TestBuilders::racer(1);
    host.current->completedWins = 12;
    host.current->economy.availablePointsUnits = 900 * 16;
    host.current->economy.vehicles["balanced"] = {3, 3, 1, 0};
    host.current->economy.vehicles["retired-ship"] = {};
    host.current->selectedVehicleID = "balanced";
    GarageModel garage(host);
    // The tabs read the edition's shell model, which this test's engine makes on first use.
    const RavuzUzov::RacerTheme edition = RacerShellModel::qmlEdition();
    RacerShellModel::setQmlEdition(RavuzUzov::RacerTheme::space);
    auto view = load("RacerGarageView { width: 900 }");
    RacerShellModel::setQmlEdition(edition);
    ASSERT_TRUE(view);
    view->setProperty("model", shellWith(garage));
    settle();
    EXPECT_EQ(child(view.get(), "garage.title")->property("text").toString(), "Hangar");
    EXPECT_EQ(child(view.get(), "garage.tab.vehicles")->property("text").toString(), "Ships");
    QQuickItem* turbo = child(view.get(), "garage.upgrade.speed");
    ASSERT_TRUE(turbo);
    EXPECT_TRUE(turbo->property("turbo").toBool());
    QQuickItem* unavailable = child(view.get(), "garage.unavailable.retired-ship");
    ASSERT_TRUE(unavailable);
    EXPECT_TRUE(unavailable->isVisible());
    picture(view.get(), "screen-space-gold-unavailable");
}

// --- Symbols -------------------------------------------------------------------------------------

QStringList presenterSymbols() {
    QStringList names;
    // A kind added to the enum must be added here by hand to have its symbol checked.
    for (auto kind : {GarageHeroAction::Kind::buy, GarageHeroAction::Kind::saveFor, GarageHeroAction::Kind::earnCoins,
                      GarageHeroAction::Kind::select, GarageHeroAction::Kind::race}) {
        names << vehiclesHeroButton(GarageHeroAction::of(kind), "Balanced").symbol;
    }
    // The size is passed along with the data, so the conversion does not rely on a closing null
    // character.
    for (const auto& look : characteristicLooks()) names << QString::fromUtf8(look.symbol.data(), static_cast<qsizetype>(look.symbol.size()));
    // The sheet's buttons and notes in every phase, for a vehicle, an upgrade and a Turbo level.
    ScriptedGarageHost host;
    host.current = TestBuilders::racer(1);
    host.current->economy.vehicles["balanced"] = {};
    host.current->completedWins = 12;
    using Phase = GarageConfirmation::Phase;
    // With a price of 640 units, 0 is too little and 100000 is ample, so the sheet is seen both
    // short of coins and payable. With three items and three phases that makes 18 confirmations.
    for (std::int64_t balance : {0, 100000}) {
        host.current->economy.availablePointsUnits = balance;
        for (const auto& item : {GarageOffer::Item::vehicle(),
                                 GarageOffer::Item::upgrade(RavuzUzov::VehicleCharacteristic::speed, 1),
                                 GarageOffer::Item::upgrade(RavuzUzov::VehicleCharacteristic::speed, 4)}) {
            for (const auto& phase : {Phase::ready(), Phase::notice(GarageOfferNote::changed),
                                      Phase::notice(GarageOfferNote::saveFailed)}) {
                const GarageConfirmation confirmation{{TestBuilders::uuid(9), host.current->id, "balanced", item, 640}, phase};
                const auto values = purchaseSheetValues(host, confirmation, 700);
                names << values.button.symbol << values.noteSymbol;
                if (values.upgrade) names << values.upgrade->symbol;
            }
        }
    }
    // An empty string stands for no symbol and compares equal to a null one, so both go.
    names.removeAll(QString());
    return names;
}

QStringList qmlSymbols() {
    QStringList names;
    // The look-behind skips longer names and properties reached by a dot, such as objectName or
    // font.name. The quote must follow the colon: symbol: "target" gives target, while a name
    // chosen by an expression is not found.
    const QRegularExpression literal(QStringLiteral("(?<![.\\w])(?:name|symbol)\\s*:\\s*\"([^\"]+)\""));
    QDirIterator files(QStringLiteral(RACER_TEST_SOURCE_DIR "/../../Garage"), {"*.qml"}, QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString body = QString::fromUtf8(file.readAll());
        for (auto match = literal.globalMatch(body); match.hasNext();) names << match.next().captured(1);
    }
    return names;
}

TEST(GarageSymbols, EveryNameThePresentersAndTheQmlUseHasAnIcon) {
    QStringList names = presenterSymbols() + qmlSymbols();
    names.removeDuplicates();
    // Guards against an empty search: if the folder had no QML files or a pattern stopped
    // matching, the loop below could pass with little to check.
    for (const char* expected : {"target", "cart.fill", "sparkles", "info.circle.fill", "bolt.fill",
                                 "exclamationmark.arrow.circlepath", "arrow.triangle.2.circlepath", "steeringwheel"}) {
        EXPECT_TRUE(names.contains(expected)) << expected;
    }
    for (const auto& name : names) {
        EXPECT_TRUE(SharedSymbols::symbolIcon(name.toStdString()).has_value()) << name.toStdString();
    }
}

}  // namespace
