#pragma once
// Qt's own file dialog (drawn where the desktop offers no chooser of its own) as a grown-up
// reads it over the game's window.

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include "RacerUI/tests/Support/GameWindow.h"

namespace RacerUI::TestSupport {

// Every visible item under `root` whose class is, or derives from, `className`.
inline QList<QQuickItem*> visibleOfClass(QQuickItem* root, const char* className) {
    QList<QQuickItem*> found;
    QList<QQuickItem*> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (!item || !item->isVisible()) continue;
        if (item->inherits(className)) found << item;
        pending << item->childItems();
    }
    return found;
}

// The contrast ratio of two colours (1 to 21), as the accessibility guidelines reckon it.
inline double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The open dialog: each folder name on its folder bar stands out from the bar, and its filter
// box shows its whole filter.
inline ::testing::AssertionResult readableQtDialog(QQuickWindow* window) {
    const QList<QQuickItem*> bars = visibleOfClass(sceneRoot(window), "QQuickFolderBreadcrumbBar");
    if (bars.size() != 1) return ::testing::AssertionFailure() << bars.size() << " folder bars on screen";
    const QColor behind = bars[0]->property("background").value<QQuickItem*>()->property("color").value<QColor>();
    int names = 0;
    for (QQuickItem* button : visibleOfClass(bars[0], "QQuickButton")) {
        if (button->property("text").toString().isEmpty()) continue;
        ++names;
        const QColor ink = button->property("contentItem").value<QQuickItem*>()->property("color").value<QColor>();
        if (contrast(ink, behind) < 4.5) {
            return ::testing::AssertionFailure() << "the folder name " << button->property("text").toString().toStdString()
                                                 << " is " << ink.name().toStdString() << " on " << behind.name().toStdString();
        }
    }
    if (names == 0) return ::testing::AssertionFailure() << "the folder bar names no folder";
    // The filter box in the dialog's own footer (the screen below may have boxes of its own).
    const QObject* dialog = bars[0]->property("dialog").value<QObject*>();
    QQuickItem* footer = dialog ? dialog->property("footer").value<QQuickItem*>() : nullptr;
    const QList<QQuickItem*> filters = visibleOfClass(footer, "QQuickComboBox");
    if (filters.size() != 1) return ::testing::AssertionFailure() << filters.size() << " filter boxes in the dialog";
    const QQuickItem* field = filters[0]->property("contentItem").value<QQuickItem*>();
    const double room = field->width() - field->property("leftPadding").toReal() - field->property("rightPadding").toReal();
    const double text = field->property("contentWidth").toReal();
    if (text > room) {
        return ::testing::AssertionFailure() << "the filter " << filters[0]->property("displayText").toString().toStdString()
                                             << " is " << text << " wide in a box of " << room;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace RacerUI::TestSupport
