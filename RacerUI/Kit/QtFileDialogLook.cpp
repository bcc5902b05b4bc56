#include "RacerUI/Kit/QtFileDialogLook.h"

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace RacerUI {
namespace {

QQuickItem* itemProperty(const QObject* object, const char* name) {
    return object ? object->property(name).value<QQuickItem*>() : nullptr;
}

QList<QQuickItem*> descendants(QQuickItem* root) {
    QList<QQuickItem*> all;
    QList<QQuickItem*> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (!item) continue;
        all << item;
        pending << item->childItems();
    }
    return all;
}

// How much wider the filter box must be to show its longest filter whole.
qreal filterShortfall(QQuickItem* footer) {
    qreal shortfall = 0;
    // The footer's layout as it stands once the dialog has shown its fields for this mode.
    const QList<QQuickItem*> items = descendants(footer);
    for (QQuickItem* item : items) item->ensurePolished();
    for (QQuickItem* item : items) {
        if (!item->inherits("QQuickComboBox")) continue;
        QQuickItem* field = itemProperty(item, "contentItem");
        if (!field) continue;
        const QFontMetricsF metrics(field->property("font").value<QFont>());
        qreal longest = 0;
        const int count = item->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QString filter;
            QMetaObject::invokeMethod(item, "textAt", Q_RETURN_ARG(QString, filter), Q_ARG(int, i));
            longest = std::max(longest, metrics.horizontalAdvance(filter));
        }
        const qreal needed = longest + field->property("leftPadding").toReal() + field->property("rightPadding").toReal() +
                             item->property("leftPadding").toReal() + item->property("rightPadding").toReal();
        shortfall = std::max(shortfall, needed - item->width());
    }
    return shortfall;
}

}  // namespace

void dressQtFileDialogs(QQuickWindow* window, const QColor& barColour, qreal margin) {
    if (!window) return;
    QQuickItem* root = window->contentItem();
    while (root->parentItem()) root = root->parentItem();
    for (QQuickItem* item : descendants(root)) {
        if (!item->inherits("QQuickFolderBreadcrumbBar")) continue;
        if (QQuickItem* background = itemProperty(item, "background")) background->setProperty("color", barColour);
        QObject* dialog = item->property("dialog").value<QObject*>();
        if (!dialog) continue;
        const qreal shortfall = filterShortfall(itemProperty(dialog, "footer"));
        if (shortfall <= 0) continue;
        const qreal width = dialog->property("width").toReal();
        const qreal widest = std::max(width, window->width() - 2 * margin);
        dialog->setProperty("width", std::min(std::ceil(width + shortfall), widest));
    }
}

}  // namespace RacerUI
