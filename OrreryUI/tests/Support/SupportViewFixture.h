#pragma once
// The support screen in a window offscreen, over a sample desk's real support model, and what
// its tests do with it: find items by name (popups, loaders and repeaters place theirs in the
// scene, so the search walks the items, the visible ones first), read texts, click as a mouse
// does once the control has stopped moving, type, and wait.

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "OrreryUI/tests/Support/SampleSupportDesk.h"

namespace OrreryUI::TestSupport {

class SupportViewFixture : public ::testing::Test {
protected:
    void TearDown() override {
        desk.standIn.releaseHeld();
        window.reset();
    }

    // The window with the support screen over the desk's model, exposed.
    void openWindow(const char* url) {
        static const QByteArray source = R"(
import QtQuick
import QtQuick.Controls
import OrreryUI

ApplicationWindow {
    width: 800; height: 600
    visible: true
    property QtObject desk: null
    SupportView {
        objectName: "view"
        anchors.fill: parent
        model: desk
    }
}
)";
        QQmlComponent component(&engine);
        component.setData(source, QUrl(QString::fromUtf8(url)));
        window.reset(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(
            {{"desk", QVariant::fromValue(static_cast<QObject*>(desk.model.get()))}})));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    static QQuickItem* find(QQuickItem* under, const QString& name, bool visibleOnly) {
        if (!under) return nullptr;
        if (under->objectName() == name && (!visibleOnly || under->isVisible())) return under;
        for (QQuickItem* child : under->childItems()) {
            if (QQuickItem* found = find(child, name, visibleOnly)) return found;
        }
        return nullptr;
    }
    QQuickItem* item(const QString& name) const {
        QQuickItem* found = find(window->contentItem(), name, true);
        return found ? found : find(window->contentItem(), name, false);
    }
    // Every visible item of that name, in the scene's order.
    std::vector<QQuickItem*> items(const QString& name) const {
        std::vector<QQuickItem*> found;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* under) {
            if (under->objectName() == name && under->isVisible()) found.push_back(under);
            for (QQuickItem* child : under->childItems()) walk(child);
        };
        walk(window->contentItem());
        return found;
    }
    bool shown(const QString& name) const {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    QString textOf(const QString& name) const {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QString();
    }
    // A real click at the control's centre. A sheet slides and grows as it opens: the click
    // lands where the control stands once it has kept still for a while, as a person's would.
    void click(const QString& name) {
        QQuickItem* target = item(name);
        ASSERT_TRUE(target) << name.toStdString();
        ASSERT_TRUE(target->isVisible()) << name.toStdString();
        const auto place = [&] { return target->mapRectToScene(QRectF(0, 0, target->width(), target->height())); };
        QRectF last = place();
        int still = 0;
        waitFor([&] {
            const QRectF now = place();
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 10;
        });
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, last.center().toPoint());
    }
    void typeText(const QString& text) {
        for (const QChar character : text) QTest::keyClick(window.get(), character.toLatin1());
    }
    template <class Done>
    bool waitFor(Done done, int rounds = 2000) {
        for (int round = 0; round < rounds && !done(); ++round) QTest::qWait(5);
        return done();
    }

    SampleSupportDesk desk;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

}  // namespace OrreryUI::TestSupport
