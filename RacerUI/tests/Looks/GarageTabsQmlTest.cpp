// The garage's tab switch offscreen over the shell model: the chips and their words per
// edition, a click that changes the tab and clears the try-ons, and the arrangement that
// follows the width offered.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <memory>

#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

// The module's plugin is referenced here by name so that a static link keeps it; without it,
// import RacerUI in the component strings below could not resolve.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

// Initialised at namespace scope, so the call is made before any test body builds an engine or a
// window. The result is held just to give the call a place to run, hence maybe_unused.
[[maybe_unused]] const auto* const kApplication = TestSupport::addOffscreenQuickApplication("garage-tabs-tests");

// The member order matters on destruction: tabs goes first, then the window that shows it, then
// the engine whose context its bindings run in.
struct TabsRig {
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> tabs;

    explicit TabsRig(double width) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport RacerUI\nRacerGarageTabs {}", QUrl("qrc:/garage-tabs-test.qml"));
        // The caller owns what create returns, so the pointer goes straight into tabs. A compile
        // error gives null, and the expectation below then prints the component's own error text.
        tabs.reset(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(tabs) << component.errorString().toStdString();
        window.resize(1200, 400);
        // This sets the visual parent alone; tabs still owns the item.
        tabs->setParentItem(window.contentItem());
        // The width is set before the grab, because grabbing renders a frame and so settles
        // pending layout before a test reads positions.
        tabs->setWidth(width);
        (void)window.grabWindow();
    }
    // Searches depth first, testing a child before its descendants. A hidden item with the right
    // name is passed over, so a test gets the chip that is on show; null means none was found.
    static QQuickItem* find(QQuickItem* item, const QString& name) {
        for (auto* child : item->childItems()) {
            if (child->objectName() == name && child->isVisible()) return child;
            if (auto* found = find(child, name)) return found;
        }
        return nullptr;
    }
    QQuickItem* chip(const char* name) const { return find(tabs.get(), QString::fromLatin1(name)); }
    int arrangement() const { return tabs->property("arrangement").toInt(); }
};

TEST(GarageTabs, AClickChangesTheTabAndTheArrangementFollowsTheWidth) {
    auto& model = RacerShellModel::forTheme(RavuzUzov::RacerTheme::street);
    model.garage().setGarageTab(GarageTab::vehicles);

    TabsRig wide(1000);
    EXPECT_EQ(wide.arrangement(), 0);
    auto* vehicles = wide.chip("garage.tab.vehicles");
    ASSERT_TRUE(vehicles);
    EXPECT_EQ(vehicles->property("text").toString(), "Cars");
    EXPECT_EQ(vehicles->property("symbol").toString(), "car.fill");
    EXPECT_TRUE(vehicles->property("selected").toBool());

    // A preview is put in place first, or the check after the click would hold with nothing
    // cleared.
    model.looks().setLookPreview(LookPreview{});
    // Emits the chip's signal by name, so no mouse position or hit test is involved.
    QMetaObject::invokeMethod(wide.chip("garage.tab.customize"), "clicked");
    EXPECT_EQ(model.garage().garageTab(), GarageTab::customize);
    EXPECT_FALSE(model.looks().lookPreview());
    model.looks().setProfilePreview(ProfilePreview{});
    QMetaObject::invokeMethod(wide.chip("garage.tab.pitStop"), "clicked");
    EXPECT_EQ(model.garage().garageTab(), GarageTab::pitStop);
    EXPECT_FALSE(model.looks().profilePreview());

    // Narrower than the row with symbols, then than the titles alone.
    const double withSymbols = wide.tabs->property("symbolRowWidth").toDouble();
    const double titles = wide.tabs->property("titleRowWidth").toDouble();
    ASSERT_LT(titles, withSymbols);
    // One unit below the symbol row's width drops the symbols, exactly the titles' width still
    // holds the titles in a row, and one unit less stacks the chips, which the y comparison shows.
    TabsRig middle(withSymbols - 1);
    EXPECT_EQ(middle.arrangement(), 1);
    EXPECT_EQ(middle.chip("garage.tab.vehicles")->property("symbol").toString(), "");
    TabsRig exact(titles);
    EXPECT_EQ(exact.arrangement(), 1);
    TabsRig narrow(titles - 1);
    EXPECT_EQ(narrow.arrangement(), 2);
    EXPECT_GT(narrow.chip("garage.tab.pitStop")->y(), narrow.chip("garage.tab.vehicles")->y());
    // The model is reached through the theme and outlives the rigs, so the tab is put back.
    model.garage().setGarageTab(GarageTab::vehicles);
}

TEST(GarageTabs, TheClassProgressCardsCustomizeButtonOpensTheCustomizeTab) {
    auto& model = RacerShellModel::forTheme(RavuzUzov::RacerTheme::street);
    model.garage().setGarageTab(GarageTab::vehicles);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The parentheses round the progress value make QML read an object literal; a bare brace would
    // start a block of statements. Owning 80 of 80 makes the class complete, the state in which
    // the button looked up below is shown.
    component.setData("import QtQuick\nimport RacerUI\nRacerClassProgressCard { width: 420; "
                      "progress: ({owned: 80, total: 80, vehicleClass: \"legend\"}) }",
                      QUrl("qrc:/class-card-test.qml"));
    std::unique_ptr<QQuickItem> card(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(card) << component.errorString().toStdString();
    auto* customize = TabsRig::find(card.get(), "garage.completedCustomize");
    ASSERT_TRUE(customize);
    QMetaObject::invokeMethod(customize, "clicked");
    EXPECT_EQ(model.garage().garageTab(), GarageTab::customize);
    model.garage().setGarageTab(GarageTab::vehicles);
}

TEST(GarageTabs, TheSpaceEditionCallsItsVehiclesShips) {
    auto& model = RacerShellModel::forTheme(RavuzUzov::RacerTheme::space);
    const auto tabs = model.looks().garageTabs();
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(tabs[0].toMap()["title"].toString(), "Ships");
    EXPECT_EQ(tabs[0].toMap()["symbol"].toString(), "airplane");
    EXPECT_EQ(tabs[2].toMap()["id"].toString(), "pitStop");
}

}  // namespace
