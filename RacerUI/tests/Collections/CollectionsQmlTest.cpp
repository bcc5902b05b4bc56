// The class-progress card and the upgrade pips loaded offscreen on the software renderer:
// the card's identifier, label and Customize button, and the pips' row as the level changes.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

[[maybe_unused]] const auto* const kApplication = TestSupport::addOffscreenQuickApplication("collections-qml-tests");

class CollectionsQml : public ::testing::Test {
protected:
    CollectionsQml() { installRacerKit(engine); }

    std::unique_ptr<QObject> load(const QByteArray& body) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport RacerUI\n" + body, QUrl("qrc:/collections-test.qml"));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }

    // By the item tree: a Repeater's items are not QObject children of the row.
    static QQuickItem* child(QObject* root, const char* name) {
        auto* item = qobject_cast<QQuickItem*>(root);
        if (!item) return nullptr;
        for (QQuickItem* candidate : item->childItems()) {
            if (candidate->objectName() == name) return candidate;
            if (QQuickItem* found = child(candidate, name)) return found;
        }
        return nullptr;
    }

    QQmlEngine engine;
};

TEST_F(CollectionsQml, CardIsOneLabelledElementUntilTheLegendClassIsComplete) {
    auto card = load("RacerClassProgressCard { id: card; width: 420; theme: \"street\";"
                     " progress: ({owned: 3, total: 80, vehicleClass: \"standard\"});"
                     " property string label: card.Accessible.name }");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->objectName(), "garage.classProgress");
    EXPECT_EQ(card->property("label").toString(),
              "Pro cars, locked. Max every car to unlock Pro cars! 3 of 80 levels.");
    EXPECT_FALSE(card->property("containsChildren").toBool());
    QQuickItem* customize = child(card.get(), "garage.completedCustomize");
    ASSERT_TRUE(customize);
    EXPECT_FALSE(customize->isVisible());

    card->setProperty("theme", "space");
    card->setProperty("progress", QVariantMap{{"owned", 80}, {"total", 80}, {"vehicleClass", "legend"}});
    EXPECT_TRUE(card->property("containsChildren").toBool());
    EXPECT_TRUE(customize->isVisible());
    EXPECT_EQ(customize->property("text").toString(), "Customize your spacecraft");
    QSignalSpy requested(card.get(), SIGNAL(customizeRequested()));
    QMetaObject::invokeMethod(customize, "clicked");
    EXPECT_EQ(requested.count(), 1);
}

TEST_F(CollectionsQml, PipsRestyleInPlaceAsTheLevelChanges) {
    RacerEnvironment::shared().setSystemReducedMotion(false);
    auto pips = load("RacerPips { level: 3; count: 5; turboFrom: 4; turboLocked: true; labelled: true; size: 10 }");
    ASSERT_TRUE(pips);
    auto fills = [&] {
        QStringList out;
        for (int i = 0; i < 5; ++i) {
            QQuickItem* element = child(pips.get(), QByteArray("pip" + QByteArray::number(i)).constData());
            QQuickItem* pip = element ? child(element, "pip") : nullptr;
            out << (pip ? pip->property("fill").toString() : QString("missing"));
        }
        return out;
    };
    EXPECT_EQ(fills(), QStringList({"bought", "bought", "bought", "lockedTurbo", "lockedTurbo"}));
    QQuickItem* fourth = child(pips.get(), "pip3");
    ASSERT_TRUE(fourth);
    QQuickItem* tag = child(fourth, "turboTag");
    ASSERT_TRUE(tag);
    EXPECT_TRUE(tag->isVisible());
    EXPECT_FALSE(child(child(pips.get(), "pip2"), "turboTag")->isVisible());

    pips->setProperty("turboLocked", false);
    pips->setProperty("level", 4);
    EXPECT_EQ(fills(), QStringList({"bought", "bought", "bought", "bought", "open"}));
    // The same elements, restyled: only a change of count rebuilds the row.
    EXPECT_EQ(child(pips.get(), "pip3"), fourth);

    pips->setProperty("count", -1);
    EXPECT_EQ(child(pips.get(), "pip0"), nullptr);
}

TEST_F(CollectionsQml, EitherReducedMotionSettingDrawsOpenPipsFullSize) {
    auto openScale = [&](const QByteArray& settings) {
        auto pips = load("RacerPips { level: 0; count: 1; " + settings + " }");
        QQuickItem* element = pips ? child(pips.get(), "pip0") : nullptr;
        QQuickItem* pip = element ? child(element, "pip") : nullptr;
        return pip ? pip->scale() : -1.0;
    };
    RacerEnvironment::shared().setSystemReducedMotion(false);
    EXPECT_DOUBLE_EQ(openScale(""), 0.86);
    EXPECT_DOUBLE_EQ(openScale("racerReducedMotion: true"), 1);
    RacerEnvironment::shared().setSystemReducedMotion(true);
    EXPECT_DOUBLE_EQ(openScale(""), 1);
    RacerEnvironment::shared().setSystemReducedMotion(false);
}

}  // namespace
