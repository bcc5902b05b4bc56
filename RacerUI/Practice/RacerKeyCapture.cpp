#include "RacerUI/Practice/RacerKeyCapture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>

#include "RacerUI/Practice/PracticeKeyCapture.h"
#include "RacerUI/Practice/RacerPracticePresenter.h"

namespace RacerUI {

RacerKeyCapture::RacerKeyCapture(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemIsFocusScope, false);
    setActiveFocusOnTab(false);
    setWidth(0);
    setHeight(0);
}

RacerKeyCapture::~RacerKeyCapture() { watchWindow(nullptr); }

void RacerKeyCapture::setActive(bool value) {
    if (value == active_) return;
    const bool turnedOn = value;
    active_ = value;
    emit activeChanged();
    queueFocus(turnedOn);
}

void RacerKeyCapture::setUpdateKey(const QString& value) {
    if (value == updateKey_) return;
    updateKey_ = value;
    emit updateKeyChanged();
    queueFocus(false);
}

void RacerKeyCapture::setPresenter(RacerPracticePresenter* value) {
    if (value == presenter_) return;
    presenter_ = value;
    emit presenterChanged();
}

void RacerKeyCapture::queueFocus(bool force) {
    // After the current update (or click) has been handled, never inside it.
    QMetaObject::invokeMethod(this, [this, force] { updateFocus(force); }, Qt::QueuedConnection);
}

namespace {
// Whether the item lies in a popup (a menu, a question) over the window's content.
bool inPopup(const QQuickItem* item) {
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem")) return true;
    }
    return false;
}
}  // namespace

void RacerKeyCapture::updateFocus(bool force) {
    QQuickWindow* shown = window();
    if (!shown) return;
    const QQuickItem* focused = shown->activeFocusItem();
    const bool free = !focused || focused == shown->contentItem() || focused == this;
    switch (captureFocus(active_, force, hasActiveFocus(), free, !free && inPopup(focused))) {
    case CaptureFocus::take: forceActiveFocus(Qt::OtherFocusReason); break;
    case CaptureFocus::release: setFocus(false); break;
    case CaptureFocus::keep: break;
    }
}

void RacerKeyCapture::keyPressEvent(QKeyEvent* event) {
    if (active_ && presenter_ &&
        presenter_->pressKeyEvent(event->key(), static_cast<int>(event->modifiers()), event->text())) {
        event->accept();
        return;
    }
    event->ignore();
}

void RacerKeyCapture::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange) return;
    watchWindow(value.window);
    if (value.window) queueFocus(true);
}

void RacerKeyCapture::watchWindow(QQuickWindow* window) {
    if (watched_) watched_->removeEventFilter(this);
    watched_ = window;
    if (watched_) watched_->installEventFilter(this);
}

bool RacerKeyCapture::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watched_ && event->type() == QEvent::KeyPress && active_ && presenter_ && !hasActiveFocus()) {
        // Tab rests on one of the practice screen's buttons: Enter and Space press it, and a
        // digit or Backspace still types the answer, bringing the focus back to it.
        auto* press = static_cast<QKeyEvent*>(event);
        const auto key = practiceKeyFor(press->key(), press->modifiers(), press->text());
        QQuickItem* focused = watched_->activeFocusItem();
        if (key && key->kind != RacerPracticeKey::Case::submit && focused && parentItem() &&
            parentItem()->isAncestorOf(focused) &&
            presenter_->pressKeyEvent(press->key(), static_cast<int>(press->modifiers()), press->text())) {
            forceActiveFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    if (watched == watched_ && event->type() == QEvent::MouseButtonPress && active_ &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The click reaches its target first; then the focus comes back here.
        queueFocus(true);
    }
    return false;
}

}  // namespace RacerUI
