#pragma once
// The trophy room as QML sees it: every word, colour name, count and identifier of the room
// over the collections model, read again whenever the racer, the catalogue or the race on
// screen change, and how the new trophy's glow starts. The rules live in TrophyRoom; this
// only carries them across.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Collections/CollectionsModel.h"

namespace RacerUI {

class RacerTrophyRoomPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::CollectionsModel* model READ model WRITE setModel NOTIFY modelChanged)

    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(int namedTopCups READ namedTopCups NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString recordLine READ recordLine NOTIFY changed)
    // {identifier, kind, season, count, title, titleColour, countText, countColour,
    //  accessibilityLabel, accessibilityValue}; colours are "cream", "mist", "ink" or "violet".
    Q_PROPERTY(QVariantList cupRows READ cupRows NOTIFY changed)
    // {identifier, season, name, won, status, statusColour, accessibilityLabel, accessibilityValue}
    Q_PROPERTY(QVariantList seasonTiles READ seasonTiles NOTIFY changed)
    // {style, name, winsText, slots: [{courseID, identifier, wins, tierText, winsText,
    //  accessibilityLabel, accessibilityValue}]}
    Q_PROPERTY(QVariantList shelves READ shelves NOTIFY changed)
    // {id, courseName, dateText, symbol, colour, outcomeText}
    Q_PROPERTY(QVariantList races READ races NOTIFY changed)
    Q_PROPERTY(bool showsNoRaces READ showsNoRaces NOTIFY changed)
    // The course whose trophy was just won, "" for none.
    Q_PROPERTY(QString newTrophyCourse READ newTrophyCourse NOTIFY changed)
    // The equipped cabinet look as the style items take it; undefined when none is equipped.
    Q_PROPERTY(QVariant cabinet READ cabinet NOTIFY changed)

public:
    explicit RacerTrophyRoomPresenter(QObject* parent = nullptr);

    CollectionsModel* model() const { return model_; }
    void setModel(CollectionsModel* model);

    QString theme() const { return theme_; }
    int namedTopCups() const { return namedTopCups_; }
    QString countText() const;
    QString recordLine() const;
    QVariantList cupRows() const { return cupRows_; }
    QVariantList seasonTiles() const { return seasonTiles_; }
    QVariantList shelves() const { return shelves_; }
    QVariantList races() const { return races_; }
    bool showsNoRaces() const { return values_.showsNoRaces; }
    QString newTrophyCourse() const { return newTrophyCourse_; }
    QVariant cabinet() const { return cabinet_; }

    // How the glow starts now that the room comes on screen: {glow, pulse}.
    Q_INVOKABLE QVariantMap glowStart(bool systemReducedMotion) const;

signals:
    void modelChanged();
    void changed();

private:
    void recompute();

    QPointer<CollectionsModel> model_;
    QMetaObject::Connection connection_;
    TrophyRoomValues values_;
    QString theme_;
    int namedTopCups_ = 1;
    QVariantList cupRows_;
    QVariantList seasonTiles_;
    QVariantList shelves_;
    QVariantList races_;
    QString newTrophyCourse_;
    QVariant cabinet_;
};

}  // namespace RacerUI
