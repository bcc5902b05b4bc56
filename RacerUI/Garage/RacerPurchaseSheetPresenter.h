#pragma once
// The coin-shop sheet as QML sees it: every text, row and flag of PurchaseSheet for the garage
// model's open confirmation at the sheet's own width, and its buttons' actions. It re-reads
// everything whenever the model or what it reads of the shell changes.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Garage/PurchaseSheet.h"

namespace RacerUI {

class RacerPurchaseSheetPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RacerUI::GarageModel* model READ model WRITE setModel NOTIFY modelChanged)
    // The sheet's own width: below 600 points its content is compact.
    Q_PROPERTY(double sheetWidth READ sheetWidth WRITE setSheetWidth NOTIFY changed)

    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool compact READ compact NOTIFY changed)
    Q_PROPERTY(bool largerText READ largerText NOTIFY changed)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)  // "street" or "space"
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString vehicleID READ vehicleID NOTIFY changed)
    Q_PROPERTY(QString vehicleName READ vehicleName NOTIFY changed)
    Q_PROPERTY(bool isUpgrade READ isUpgrade NOTIFY changed)
    // {vehicleName, levelLine, turboLevel, level, count, turboFrom (undefined for none), symbol,
    // changeText, changeAccessibilityLabel, nowShare, nextShare, noChange ("" for none)}
    Q_PROPERTY(QVariantMap upgrade READ upgrade NOTIFY changed)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // Each {label, amount, accessibilityLabel, identifier, emphasised}.
    Q_PROPERTY(QVariantList costRows READ costRows NOTIFY changed)
    Q_PROPERTY(bool affordable READ affordable NOTIFY changed)
    Q_PROPERTY(QString need READ need NOTIFY changed)  // "" without a shortfall
    Q_PROPERTY(QString needHint READ needHint NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)  // "" without a note
    Q_PROPERTY(QString noteSymbol READ noteSymbol NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)  // "" without one
    // {label, symbol, style ("hero", "secondaryFill"), identifier, enabled}
    Q_PROPERTY(QVariantMap button READ button NOTIFY changed)

public:
    explicit RacerPurchaseSheetPresenter(QObject* parent = nullptr);

    GarageModel* model() const { return model_; }
    void setModel(GarageModel* model);
    double sheetWidth() const { return sheetWidth_; }
    void setSheetWidth(double value);
    const PurchaseSheetValues& values() const { return values_; }

    bool shown() const { return values_.shown; }
    bool compact() const { return values_.compact; }
    bool largerText() const { return values_.largerText; }
    QString theme() const;
    QString title() const { return values_.title; }
    QString vehicleID() const { return values_.vehicleID; }
    QString vehicleName() const { return values_.vehicleName; }
    bool isUpgrade() const { return values_.upgrade.has_value(); }
    QVariantMap upgrade() const;
    QString phase() const { return values_.phase; }
    QVariantList costRows() const;
    bool affordable() const { return values_.affordable; }
    QString need() const { return values_.need.value_or(QString()); }
    QString needHint() const { return values_.needHint; }
    QString note() const { return values_.note.value_or(QString()); }
    QString noteSymbol() const { return values_.noteSymbol; }
    QString error() const { return values_.error.value_or(QString()); }
    QVariantMap button() const;

    // The action bar's button: confirms the offer, saves the goal, or asks the sheet to close
    // (the way back; "Earn coins" closes first, then shows practice unless it shows already).
    Q_INVOKABLE void pressButton();
    // "Not now" and Escape.
    Q_INVOKABLE void cancel() { emit closeRequested(); }

signals:
    void modelChanged();
    void changed();
    // The sheet calls the close action the shell gave it.
    void closeRequested();

private:
    void recompute();

    QPointer<GarageModel> model_;
    double sheetWidth_ = 0;
    PurchaseSheetValues values_;
};

}  // namespace RacerUI
