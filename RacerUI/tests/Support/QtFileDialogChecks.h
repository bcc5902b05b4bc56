#pragma once
// Qt's own file dialog (drawn where the desktop offers no chooser of its own) as a grown-up
// reads it over the game's window.

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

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

// The open dialog: each folder name on its folder bar stands out from the bar, every text of
// its file list stands out from its row (the highlighted row's tint, else the dialog), the
// selected text of its name field from the selection, and its filter box shows its whole
// filter.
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
    const QObject* dialog = bars[0]->property("dialog").value<QObject*>();
    const auto* dialogBackground = dialog ? dialog->property("background").value<QQuickItem*>() : nullptr;
    for (QQuickItem* row : visibleOfClass(sceneRoot(window), "QQuickFileDialogDelegate")) {
        const auto* tint = row->property("background").value<QQuickItem*>();
        const bool tinted = tint && tint->isVisible();
        if (!tinted && !dialogBackground) return ::testing::AssertionFailure() << "a file row over no background";
        const QColor behind = (tinted ? tint : dialogBackground)->property("color").value<QColor>();
        for (QQuickItem* text : visibleOfClass(row, "QQuickText")) {
            const QColor ink = text->property("color").value<QColor>();
            if (!text->property("text").toString().isEmpty() && contrast(ink, behind) < 4.5) {
                return ::testing::AssertionFailure() << "the file row text " << text->property("text").toString().toStdString()
                                                     << " is " << ink.name().toStdString() << " on " << behind.name().toStdString();
            }
        }
    }
    // The filter box in the dialog's own footer (the screen below may have boxes of its own).
    QQuickItem* footer = dialog ? dialog->property("footer").value<QQuickItem*>() : nullptr;
    // A save dialog's name field (an open dialog hides it).
    if (visibleItem(window, "fileNameTextField")) {
        if (auto selection = readableSelection(window, "fileNameTextField"); !selection) return selection;
    }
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

// The folder the open dialog shows, empty when none is open.
inline QUrl openQtDialogFolder(QQuickWindow* window) {
    const QList<QQuickItem*> bars = visibleOfClass(sceneRoot(window), "QQuickFolderBreadcrumbBar");
    const QObject* dialog = bars.size() == 1 ? bars[0]->property("dialog").value<QObject*>() : nullptr;
    return dialog ? dialog->property("currentFolder").toUrl() : QUrl();
}

// Takes the open dialog to a folder as a grown-up does: Ctrl+L opens its folder field, the
// folder is typed and Return goes there.
inline ::testing::AssertionResult goToQtDialogFolder(QQuickWindow* window, const QString& folder) {
    const QList<QQuickItem*> bars = visibleOfClass(sceneRoot(window), "QQuickFolderBreadcrumbBar");
    if (bars.size() != 1) return ::testing::AssertionFailure() << bars.size() << " folder bars on screen";
    QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
    settle();
    const QQuickItem* field = bars[0]->property("textField").value<QQuickItem*>();
    if (!field || !field->isVisible() || !field->hasActiveFocus()) {
        return ::testing::AssertionFailure() << "Ctrl+L did not open the folder field";
    }
    QTest::keySequence(window, QKeySequence::SelectAll);
    typeKeys(window, folder);
    QTest::keyClick(window, Qt::Key_Return);
    const QUrl wanted = QUrl::fromLocalFile(folder);
    if (QTest::qWaitFor([&] { return openQtDialogFolder(window) == wanted; }, 10'000)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the dialog never showed " << folder.toStdString();
}

// Tabs from where the focus is until a button showing exactly these words has it, with its
// focus ring (as `tabTo` does for a named control).
inline ::testing::AssertionResult tabToButton(QQuickWindow* window, const QString& words) {
    for (int step = 0; step < 30; ++step) {
        key(window, Qt::Key_Tab);
        const QQuickItem* focused = window->activeFocusItem();
        if (!focused || !focused->inherits("QQuickAbstractButton") || focused->property("text").toString() != words) continue;
        if (!focused->property("visualFocus").toBool()) {
            return ::testing::AssertionFailure() << words.toStdString() << " has the focus but does not show it";
        }
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no button " << words.toStdString() << " is reached by Tab";
}

}  // namespace RacerUI::TestSupport
