#pragma once
// The showdown preview's item section and the item picker as QML sees them: the values of
// ItemChoices for the items model, re-read on every change of the choices, the basket's
// state, the catalogue or the racer, and their buttons. The picker keeps the row the child
// tapped.

#include <optional>
#include <string>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Items/ItemChoices.h"
#include "RacerUI/Items/ItemsModel.h"

namespace RacerUI {

class RacerPreviewItemsPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RacerUI::ItemsModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY changed)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(double headingSize READ headingSize NOTIFY changed)
    // Each {index, identifier, state, itemID, name, line, dimmed, opacity, accessibilityLabel, hint}.
    Q_PROPERTY(QVariantList slotRows READ slotRows NOTIFY changed)
    // Each {itemID, identifier, name, symbol, taking, available, owned, opacity,
    // accessibilityLabel, accessibilityValue}.
    Q_PROPERTY(QVariantList extras READ extras NOTIFY changed)
    Q_PROPERTY(QString albumFull READ albumFull NOTIFY changed)

public:
    explicit RacerPreviewItemsPresenter(QObject* parent = nullptr);

    ItemsModel* model() const { return model_; }
    void setModel(ItemsModel* model);
    bool compact() const { return compact_; }
    void setCompact(bool value);
    const PreviewItemsValues& values() const { return values_; }

    QString theme() const { return theme_; }
    QString heading() const { return values_.heading; }
    double headingSize() const { return values_.headingSize; }
    QVariantList slotRows() const;
    QVariantList extras() const;
    QString albumFull() const { return values_.albumFull; }

    // A slot that is not locked: the picker for it.
    Q_INVOKABLE void chooseSlot(int index);
    // An owned extra goes along or stays behind at once; an unowned one opens the picker for
    // extras.
    Q_INVOKABLE void tapExtra(const QString& itemID);

signals:
    void modelChanged();
    void changed();
    // The screen opens the item picker: for the slot, or for extras at -1.
    void chooseRequested(int slot);

private:
    void recompute();

    QPointer<ItemsModel> model_;
    bool compact_ = false;
    QString theme_ = QStringLiteral("street");
    PreviewItemsValues values_;
};

class RacerItemPickerPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RacerUI::ItemsModel* model READ model WRITE setModel NOTIFY modelChanged)
    // The slot being filled; none (undefined or below 0) for the extras.
    Q_PROPERTY(QVariant slot READ slotValue WRITE setSlotValue NOTIFY changed)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString done READ done NOTIFY changed)
    Q_PROPERTY(QString rule READ rule NOTIFY changed)
    // Each {itemID, identifier, name, line, status, available, selected, dimmed, opacity,
    // accessibilityLabel}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString clear READ clear NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(QString noteID READ noteID NOTIFY changed)
    Q_PROPERTY(QString need READ need NOTIFY changed)
    Q_PROPERTY(QString confirmKind READ confirmKind NOTIFY changed)
    Q_PROPERTY(QString confirm READ confirm NOTIFY changed)
    Q_PROPERTY(QString confirmSymbol READ confirmSymbol NOTIFY changed)
    Q_PROPERTY(bool confirmEnabled READ confirmEnabled NOTIFY changed)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY changed)
    Q_PROPERTY(double coinUnits READ coinUnits NOTIFY changed)
    Q_PROPERTY(double chargeUnits READ chargeUnits NOTIFY changed)
    Q_PROPERTY(double completedWins READ completedWins NOTIFY changed)

public:
    explicit RacerItemPickerPresenter(QObject* parent = nullptr);

    ItemsModel* model() const { return model_; }
    void setModel(ItemsModel* model);
    QVariant slotValue() const;
    void setSlotValue(const QVariant& value);
    void setSlot(std::optional<std::int64_t> slot);
    const ItemPickerValues& values() const { return values_; }

    QString theme() const { return theme_; }
    QString title() const { return values_.title; }
    QString done() const { return values_.done; }
    QString rule() const { return values_.rule; }
    QVariantList rows() const;
    QString clear() const { return values_.clear; }
    QString note() const { return values_.note; }
    QString noteID() const { return values_.noteID; }
    QString need() const { return values_.need; }
    QString confirmKind() const { return values_.confirmKind; }
    QString confirm() const { return values_.confirm; }
    QString confirmSymbol() const { return values_.confirmSymbol; }
    bool confirmEnabled() const { return values_.confirmEnabled; }
    bool hasProfile() const { return drawnProfileID_.has_value(); }
    double coinUnits() const { return coinUnits_; }
    double chargeUnits() const { return chargeUnits_; }
    double completedWins() const { return completedWins_; }

    // Selects an available row; nothing in the model changes until the bottom button.
    Q_INVOKABLE void select(const QString& itemID);
    // Use (then close) or Buy (closing only once bought).
    Q_INVOKABLE void pressConfirm();
    // Empties the slot, then closes.
    Q_INVOKABLE void clearSlot();

signals:
    void modelChanged();
    void changed();
    void closeRequested();

private:
    void recompute();

    QPointer<ItemsModel> model_;
    std::optional<std::int64_t> slot_;
    std::optional<std::string> selection_;
    QString theme_ = QStringLiteral("street");
    ItemPickerValues values_;
    std::optional<RavuzUzov::Uuid> drawnProfileID_;
    double coinUnits_ = 0;
    double chargeUnits_ = 0;
    double completedWins_ = 0;
};

}  // namespace RacerUI
