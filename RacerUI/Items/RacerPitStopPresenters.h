#pragma once
// The pit-stop card and the pit-stop sheet as QML sees them: the values of PitStop for the
// items model's catalogue, edition, racer and basket, re-read on every change of those, and
// the sheet's buttons. The sheet's presenter keeps the purchase it confirmed on screen.

#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/Items/PitStop.h"

namespace RacerUI {

class RacerPitStopCardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RacerUI::ItemsModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)  // "street" or "space"
    Q_PROPERTY(bool open READ open NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString locked READ locked NOTIFY changed)
    Q_PROPERTY(QString sentence READ sentence NOTIFY changed)
    // Each {itemID, count, accessibilityLabel}.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(QString empty READ empty NOTIFY changed)
    Q_PROPERTY(QString button READ button NOTIFY changed)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY changed)

public:
    explicit RacerPitStopCardPresenter(QObject* parent = nullptr);

    ItemsModel* model() const { return model_; }
    void setModel(ItemsModel* model);
    const PitStopCardValues& values() const { return values_; }

    QString theme() const { return theme_; }
    bool open() const { return values_.open; }
    QString symbol() const { return values_.symbol; }
    QString title() const { return values_.title; }
    QString locked() const { return values_.locked; }
    QString sentence() const { return values_.sentence; }
    QVariantList chips() const;
    QString empty() const { return values_.empty; }
    QString button() const { return values_.button; }
    QString accessibilityLabel() const { return values_.accessibilityLabel; }

signals:
    void modelChanged();
    void changed();

private:
    void recompute();

    QPointer<ItemsModel> model_;
    QString theme_ = QStringLiteral("street");
    PitStopCardValues values_;
};

class RacerPitStopSheetPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RacerUI::ItemsModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString done READ done NOTIFY changed)
    Q_PROPERTY(QString intro READ intro NOTIFY changed)
    // Each {itemID, name, words, price, held, accessibilityLabel, inBasket, countLabel,
    // removeLabel, addLabel, canRemove, canAdd}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString bought READ bought NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(QString noteID READ noteID NOTIFY changed)
    Q_PROPERTY(QString need READ need NOTIFY changed)
    Q_PROPERTY(QString buy READ buy NOTIFY changed)
    Q_PROPERTY(bool buyEnabled READ buyEnabled NOTIFY changed)
    // The coin strip's racer.
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY changed)
    Q_PROPERTY(double coinUnits READ coinUnits NOTIFY changed)
    Q_PROPERTY(double chargeUnits READ chargeUnits NOTIFY changed)
    Q_PROPERTY(double completedWins READ completedWins NOTIFY changed)

public:
    explicit RacerPitStopSheetPresenter(QObject* parent = nullptr);

    ItemsModel* model() const { return model_; }
    void setModel(ItemsModel* model);
    const PitStopSheetValues& values() const { return values_; }
    const std::optional<ItemPurchaseEvent>& shown() const { return shown_; }

    QString theme() const { return theme_; }
    QString title() const { return values_.title; }
    QString done() const { return values_.done; }
    QString intro() const { return values_.intro; }
    QVariantList rows() const;
    QString bought() const { return values_.bought; }
    QString note() const { return values_.note; }
    QString noteID() const { return values_.noteID; }
    QString need() const { return values_.need; }
    QString buy() const { return values_.buy; }
    bool buyEnabled() const { return values_.buyEnabled; }
    bool hasProfile() const { return drawnProfileID_.has_value(); }
    double coinUnits() const { return coinUnits_; }
    double chargeUnits() const { return chargeUnits_; }
    double completedWins() const { return completedWins_; }

    Q_INVOKABLE void add(const QString& itemID);
    Q_INVOKABLE void remove(const QString& itemID);
    // Buys the basket for the racer the sheet last drew.
    Q_INVOKABLE void buyBasket();

signals:
    void modelChanged();
    void changed();
    // A purchase of the current racer was confirmed on screen: the sheet animates it in.
    void confirmed();

private:
    void recompute();
    void noteEvent();

    QPointer<ItemsModel> model_;
    QString theme_ = QStringLiteral("street");
    PitStopSheetValues values_;
    std::optional<ItemPurchaseEvent> shown_;
    // The purchase last seen, so only a change is confirmed.
    std::optional<RavuzUzov::Uuid> seenEventID_;
    std::optional<RavuzUzov::Uuid> drawnProfileID_;
    double coinUnits_ = 0;
    double chargeUnits_ = 0;
    double completedWins_ = 0;
};

}  // namespace RacerUI
