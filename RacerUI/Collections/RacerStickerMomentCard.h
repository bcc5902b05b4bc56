#pragma once
// The sticker peel's card as QML reads it. A card is made for one moment: begin() takes the
// collections model's moment to show, shows it (the queue gives it up and the cue plays) and
// announces its sentence; close() ends that same moment, whatever the model offers by then.

#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Collections/StickerMoment.h"

namespace RacerUI {

class CollectionsModel;

class RacerStickerMomentCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("RacerUI/Collections/CollectionsModel.h")
    Q_PROPERTY(RacerUI::CollectionsModel* collections READ collections WRITE setCollections NOTIFY collectionsChanged)
    Q_PROPERTY(QString key READ key NOTIFY momentChanged)
    Q_PROPERTY(QString sentence READ sentence NOTIFY momentChanged)
    // Each badge's sticker cell ({id, symbol, tint, ribbon, earned, title}) with its fixed tilt
    // in degrees (6 × i − 4) and its stacking order (the first on top).
    Q_PROPERTY(QVariantList badges READ badges NOTIFY momentChanged)

public:
    explicit RacerStickerMomentCard(QObject* parent = nullptr) : QObject(parent) {}

    CollectionsModel* collections() const { return collections_; }
    void setCollections(CollectionsModel* model);
    QString key() const { return key_; }
    QString sentence() const { return sentence_; }
    QVariantList badges() const { return badges_; }
    const std::optional<StickerMoment>& moment() const { return moment_; }

    // Takes and shows the moment to show now; nothing when there is none or the card has one.
    Q_INVOKABLE void begin();
    // Ends the card's moment unless a newer one shows.
    Q_INVOKABLE void close();

signals:
    void collectionsChanged();
    void momentChanged();

private:
    QPointer<CollectionsModel> collections_;
    std::optional<StickerMoment> moment_;
    QString key_;
    QString sentence_;
    QVariantList badges_;
};

}  // namespace RacerUI
