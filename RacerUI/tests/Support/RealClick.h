#pragma once
// A real left click on an item of the game window, as a person makes it: the screen around it
// scrolled just far enough to show it whole (clear of the hero bar along the bottom), then the
// mouse pressed and released at its centre, where it reaches whatever stands on top there.

#include <algorithm>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace RacerUI::TestSupport {

inline QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// Scrolls the nearest screen around the item that scrolls until the item stands whole in view:
// not at all when it does already, else just far enough and a little more, as a wheel leaves it.
// `heroBar` is the bar along the bottom that covers the screens, when one is shown.
inline void scrollIntoView(QQuickItem* item, const QQuickItem* heroBar) {
    // One that holds its whole content does not scroll.
    const auto scrolls = [](QQuickItem* each) {
        return each->inherits("QQuickFlickable") && each->property("contentHeight").toReal() > each->height() + 0.5;
    };
    QQuickItem* flickable = item->parentItem();
    while (flickable && !scrolls(flickable)) flickable = flickable->parentItem();
    if (!flickable) return;
    QRectF view = sceneRect(flickable);
    if (heroBar && !heroBar->isAncestorOf(item)) view.setBottom(std::min(view.bottom(), sceneRect(heroBar).top()));
    const QRectF rect = sceneRect(item);
    if (view.contains(rect.adjusted(0.5, 0.5, -0.5, -0.5))) return;
    const qreal by = rect.top() < view.top() || rect.height() > view.height() - 48 ? rect.top() - view.top() - 24
                                                                                 : rect.bottom() - view.bottom() + 24;
    const qreal most = std::max<qreal>(0, flickable->property("contentHeight").toReal() - flickable->height());
    flickable->setProperty("contentY", std::clamp<qreal>(flickable->property("contentY").toReal() + by, 0, most));
}

// Clicks the item's centre once it is in view; false when the centre lies outside the window.
// The caller lets the window catch up after either step.
inline bool clickCentre(QQuickWindow* window, QQuickItem* item) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(0, 0, window->width(), window->height()).contains(centre)) return false;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

}  // namespace RacerUI::TestSupport
