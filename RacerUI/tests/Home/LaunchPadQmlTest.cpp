// The launch pad's hero loaded offscreen over a home model and a scripted host: its two
// buttons stand in a row, and in a column when the window is compact, as the same buttons.
// The offscreen application and the QML module's import are the executable's ones
// (TitleArtQmlTest.cpp).

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "ScriptedHomeHost.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include "RacerUI/Home/HomeModel.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Kit/RacerEnvironment.h"

namespace {

using namespace RacerUI;

QQuickItem* namedIn(QQuickItem* root, const QString& name) {
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = namedIn(child, name)) return found;
    }
    return nullptr;
}

TEST(LaunchPadQml, TheHerosTwoButtonsTurnFromARowIntoAColumnAsTheSameButtons) {
    ScriptedHomeHost host;
    host.current = ExperienceTests::ProfileState();
    host.meterFull = true;
    host.raceVehicle = true;
    HomeModel model(host);

    QQmlEngine engine;
    installRacerKit(engine);
    QQuickWindow window;
    window.resize(800, 200);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport RacerUI\nRacerHomeHero { width: 700 }", QUrl("qrc:/launchpad-test.qml"));
    std::unique_ptr<QObject> object(component.createWithInitialProperties({{"model", QVariant::fromValue(&model)}}));
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* hero = qobject_cast<QQuickItem*>(object.get());
    hero->setParentItem(window.contentItem());
    (void)window.grabWindow();

    QQuickItem* race = namedIn(hero, "home.race");
    QQuickItem* practice = namedIn(hero, "nav.practice");
    ASSERT_TRUE(race && practice);
    EXPECT_NEAR(race->y() + race->height() / 2, practice->y() + practice->height() / 2, 0.5);
    EXPECT_LT(race->x() + race->width(), practice->x() + 1);

    RacerEnvironment::shared().setCompact(true);
    (void)window.grabWindow();
    EXPECT_EQ(namedIn(hero, "home.race"), race);
    EXPECT_EQ(namedIn(hero, "nav.practice"), practice);
    EXPECT_LT(race->y() + race->height(), practice->y() + 1);
    RacerEnvironment::shared().setCompact(false);
}

}  // namespace
