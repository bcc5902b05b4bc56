#include "OrreryUI/Account/PresentationAnchorReader.h"

namespace OrreryUI {

PresentationAnchorReader::PresentationAnchorReader(QQuickItem* parent) : QQuickItem(parent) {
    setVisible(false);
    setImplicitSize(0, 0);
}

void PresentationAnchorReader::setAnchor(QQuickWindow* anchor) {
    if (anchor_ == anchor) return;
    if (anchor_) disconnect(anchor_, &QObject::destroyed, this, &PresentationAnchorReader::anchorChanged);
    anchor_ = anchor;
    // A window destroyed while it is the anchor reads as null from then on.
    if (anchor_) connect(anchor_, &QObject::destroyed, this, &PresentationAnchorReader::anchorChanged);
    Q_EMIT anchorChanged();
}

void PresentationAnchorReader::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange) setAnchor(value.window);
}

}  // namespace OrreryUI
