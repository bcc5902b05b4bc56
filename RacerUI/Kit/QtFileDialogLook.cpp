#include "RacerUI/Kit/QtFileDialogLook.h"

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <qpa/qplatformdialoghelper.h>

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

bool isDialogReturn(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Qt's dialog reads Return only in its list and its folder field: a grown-up who typed a name
// and pressed Return, or Tabbed to Save and pressed Return, saw nothing happen. Here a focused
// button of the dialog takes Return and Enter as its Space, and Return in the name field
// presses the accept button once the field has taken the name, as in any other dialog.
class QtDialogKeys final : public QObject {
public:
    QtDialogKeys(QObject* dialog, QQuickItem* buttonBox) : QObject(dialog), buttonBox_(buttonBox) {}

    void watchButton(QQuickItem* button) { watch(button, "racerReturnPresses"); }
    // A save dialog opens with the focus in its name field and the proposed name selected, as
    // the desktop's own do: Qt gives it to the file list, where Return went into whichever
    // folder came first and dropped the name. Once the dialog has shown (queued, after Qt has
    // placed its own focus); an open dialog, which has no name field, keeps its list.
    void focusNameField() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!nameField_ || !nameField_->isVisible()) return;
                nameField_->forceActiveFocus(Qt::PopupFocusReason);
                QMetaObject::invokeMethod(nameField_, "selectAll");
            },
            Qt::QueuedConnection);
    }
    void watchNameField(QQuickItem* field) {
        nameField_ = field;
        watch(field, "racerReturnAccepts");
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!isDialogReturn(event)) return false;
        if (watched == nameField_) {
            if (event->type() == QEvent::KeyPress) {
                QMetaObject::invokeMethod(this, [this] { pressAccept(); }, Qt::QueuedConnection);
            }
            return false;  // the field finishes its editing first
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        QKeyEvent space(event->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat());
        QCoreApplication::sendEvent(watched, &space);
        return true;
    }

private:
    void watch(QQuickItem* item, const char* flag) {
        if (!item || item->property(flag).toBool()) return;
        item->setProperty(flag, true);
        item->installEventFilter(this);
    }

    void pressAccept() {
        if (!buttonBox_ || !nameField_ || !nameField_->isVisible() || nameField_->property("text").toString().isEmpty()) {
            return;
        }
        QObject* accept = nullptr;
        const bool found = QMetaObject::invokeMethod(
            buttonBox_, "standardButton", QGenericReturnArgument("QQuickAbstractButton*", &accept),
            Q_ARG(QPlatformDialogHelper::StandardButton, QPlatformDialogHelper::Open));
        auto* button = qobject_cast<QQuickItem*>(accept);
        if (!found || !button || !button->isVisible() || !button->isEnabled()) return;
        QMetaObject::invokeMethod(button, "clicked");
    }

    QPointer<QQuickItem> buttonBox_;
    QPointer<QQuickItem> nameField_;
};

void dressDialogKeys(QObject* dialog) {
    QQuickItem* footer = itemProperty(dialog, "footer");
    if (!footer) return;
    const QList<QQuickItem*> items = descendants(footer);
    const auto box = std::find_if(items.begin(), items.end(),
                                  [](QQuickItem* item) { return item->inherits("QQuickDialogButtonBox"); });
    if (box == items.end()) return;
    // The class has no meta-object of its own, so it is told apart from the dialog's other
    // children by its C++ type.
    QtDialogKeys* keys = nullptr;
    for (QObject* child : dialog->children()) {
        if ((keys = dynamic_cast<QtDialogKeys*>(child))) break;
    }
    if (!keys) keys = new QtDialogKeys(dialog, *box);
    for (QQuickItem* item : descendants(*box)) {
        if (item->inherits("QQuickAbstractButton")) keys->watchButton(item);
    }
    for (QQuickItem* item : items) {
        if (item->objectName() == QLatin1String("fileNameTextField")) keys->watchNameField(item);
    }
    if (dialog->property("visible").toBool()) keys->focusNameField();
}

}  // namespace

bool dressQtFileDialogs(QQuickWindow* window, const QColor& darkColour, qreal margin) {
    if (!window) return false;
    bool showing = false;
    QQuickItem* root = window->contentItem();
    while (root->parentItem()) root = root->parentItem();
    for (QQuickItem* item : descendants(root)) {
        if (!item->inherits("QQuickFolderBreadcrumbBar")) continue;
        if (QQuickItem* background = itemProperty(item, "background")) background->setProperty("color", darkColour);
        QObject* dialog = item->property("dialog").value<QObject*>();
        if (!dialog) continue;
        showing = showing || dialog->property("visible").toBool();
        // The folder bar's path field (in the header) and the name field (in the footer).
        for (const char* part : {"header", "footer"}) {
            for (QQuickItem* field : descendants(itemProperty(dialog, part))) {
                if (field->inherits("QQuickTextField")) field->setProperty("selectedTextColor", darkColour);
            }
        }
        dressDialogKeys(dialog);
        const qreal shortfall = filterShortfall(itemProperty(dialog, "footer"));
        if (shortfall <= 0) continue;
        const qreal width = dialog->property("width").toReal();
        const qreal widest = std::max(width, window->width() - 2 * margin);
        dialog->setProperty("width", std::min(std::ceil(width + shortfall), widest));
    }
    return showing;
}

}  // namespace RacerUI
