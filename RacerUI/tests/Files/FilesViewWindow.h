#pragma once
// A racer-file view loaded offscreen over the scripted shell, and what its tests do with it: the
// view made from one line of QML in a window of its own, its visible items found by name, every
// visible text checked whole, and the window saved as a picture when RACER_FILES_PICTURES names
// a folder.

#include <memory>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include "FakeFilesHost.h"
#include "RacerUI/Files/FilesModel.h"
#include "RacerUI/Kit/RacerArtItems.h"

namespace RacerUI::FilesTests {

class FilesViewWindow {
public:
    FakeFilesHost host;
    FilesModel model{host};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;

    QQuickItem* shown(const QString& name) {
        (void)window.grabWindow();
        for (QQuickItem* item : findAll(window.contentItem(), name)) {
            if (item->isVisible()) return item;
        }
        return nullptr;
    }
    QString text(const QString& name) {
        QQuickItem* item = shown(name);
        return item ? item->property("text").toString() : QStringLiteral("<%1 not shown>").arg(name);
    }
    QRectF rect(const QString& name) {
        QQuickItem* item = shown(name);
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
    }

    // No visible text runs past the window's sides, is cut, or is drawn wider than its own box:
    // each is as wide as it needs, or wraps, or shrinks to fit.
    ::testing::AssertionResult textsWhole() {
        (void)window.grabWindow();
        QList<QQuickItem*> texts;
        visibleTexts(view.get(), texts);
        for (QQuickItem* item : texts) {
            const QString words = item->property("text").toString();
            if (words.isEmpty()) continue;
            const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (area.left() < -0.5 || area.right() > window.width() + 0.5) {
                return ::testing::AssertionFailure() << words.toStdString() << " spans " << area.left() << " to "
                                                     << area.right();
            }
            if (item->property("truncated").toBool()) return ::testing::AssertionFailure() << words.toStdString() << " is cut";
            // A text that shrinks to fit and still does not fit is drawn past its own box, over
            // whatever stands beside it.
            const double drawn = item->property("contentWidth").toDouble();
            if (drawn > item->width() + 0.5) {
                return ::testing::AssertionFailure() << words.toStdString() << " is drawn " << drawn << " wide in "
                                                     << item->width();
            }
        }
        return ::testing::AssertionSuccess();
    }

protected:
    // The view from its QML line, in a window of that size; false when it could not be made.
    bool load(const QString& qml, const char* url, QSize size) {
        installRacerKit(engine);
        window.resize(size);
        // The window's dimmed backdrop behind a sheet, not the default white, shows round the
        // sheet's rounded corners.
        window.setColor(QColor(0x06, 0x0b, 0x14));
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport RacerUI\n").toUtf8() + qml.toUtf8(), QUrl(url));
        view.reset(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(view) << component.errorString().toStdString();
        if (!view) return false;
        view->setParentItem(window.contentItem());
        return true;
    }

    // The window as drawn now (its top `height` points when given), saved as "<file>.png".
    void savePicture(const QString& file, int height = 0) {
        (void)window.grabWindow();
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        QImage image = window.grabWindow();
        ASSERT_FALSE(image.isNull());
        if (height > 0) image = image.copy(0, 0, window.width(), height);
        const QByteArray folder = qgetenv("RACER_FILES_PICTURES");
        if (folder.isEmpty()) return;
        const QString path = QString::fromUtf8(folder) + QLatin1Char('/') + file + QStringLiteral(".png");
        EXPECT_TRUE(image.save(path)) << path.toStdString();
    }

private:
    static QList<QQuickItem*> findAll(QQuickItem* root, const QString& name) {
        QList<QQuickItem*> found;
        if (!root) return found;
        if (root->objectName() == name) found << root;
        for (auto* child : root->childItems()) found << findAll(child, name);
        return found;
    }
    static void visibleTexts(QQuickItem* item, QList<QQuickItem*>& out) {
        if (!item || !item->isVisible() || item->opacity() == 0) return;
        if (item->inherits("QQuickText")) out << item;
        for (QQuickItem* child : item->childItems()) visibleTexts(child, out);
    }
};

}  // namespace RacerUI::FilesTests
