#pragma once
// The presenters of the garage's Customize tab, as QML sees them. Each reads the looks model
// and the window's layout flags, works out every text, state, identifier and label, and
// notifies `changed` when the model's route, racer, catalogue, garage tab or focus, try-ons,
// category, scope, note or metadata change, or the window's compact flag, text size or
// reduced motion do. Taps call one looks operation each.
//
// - RacerCustomizeViewPresenter: the face ("locked", "profile", "vehicle"), the locked text,
//   the measures, the vehicle chips (two or more vehicles), the stage, the category chips and
//   the note line.
// - RacerCustomizePanelPresenter: the panel card's form ("slot", "number", "shine") with its
//   heading, hint and tiles, the number stepper and the Shine panel.
// - RacerProfileCustomizePresenter: the Style screen's chips, heading, hint and tiles.
// - RacerScopeSwitchPresenter: the two scope chips.
// - RacerSoundButtonPresenter: the horn or engine preview of one slot.
// - RacerPlateNotePresenter: what the name plate shows.

#include <optional>
#include <string>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Looks/CustomizeTab.h"
#include "RacerUI/Looks/LooksModel.h"

namespace RacerUI {

// What every tab presenter shares: the model, and the signals it follows.
class RacerCustomizeTabPresenter : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(RacerUI::LooksModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)

public:
    explicit RacerCustomizeTabPresenter(QObject* parent = nullptr);
    LooksModel* model() const { return model_; }
    void setModel(LooksModel* model);
    QString theme() const;

signals:
    void modelChanged();
    void changed();

protected:
    // Called before `changed` is sent.
    virtual void recompute() {}
    void refresh();
    RavuzUzov::RacerTheme edition() const;
    const RacerStorage::ProfileState* racer() const;

    QPointer<LooksModel> model_;
};

class RacerCustomizeViewPresenter : public RacerCustomizeTabPresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString face READ face NOTIFY changed)
    Q_PROPERTY(QString lockedText READ lockedText NOTIFY changed)
    Q_PROPERTY(double spacing READ spacing NOTIFY changed)
    Q_PROPERTY(double stageHeight READ stageHeight NOTIFY changed)
    Q_PROPERTY(double artHeight READ artHeight NOTIFY changed)
    Q_PROPERTY(bool motion READ motion NOTIFY changed)
    Q_PROPERTY(QString vehicleID READ vehicleID NOTIFY changed)
    Q_PROPERTY(QVariant vehicleLook READ vehicleLook NOTIFY changed)
    Q_PROPERTY(QString stageLabel READ stageLabel NOTIFY changed)
    Q_PROPERTY(bool tryingOn READ tryingOn NOTIFY changed)
    // [{id, identifier, name, look, selected}], empty with fewer than two vehicles.
    Q_PROPERTY(QVariantList vehicleChips READ vehicleChips NOTIFY changed)
    // [{identifier, title, symbol, selected}] in the model's order.
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)

public:
    explicit RacerCustomizeViewPresenter(QObject* parent = nullptr);

    QString face() const;
    QString lockedText() const;
    double spacing() const;
    double stageHeight() const;
    double artHeight() const { return stageHeight() - 20; }
    bool motion() const;
    QString vehicleID() const;
    QVariant vehicleLook() const;
    QString stageLabel() const;
    bool tryingOn() const;
    QVariantList vehicleChips() const;
    QVariantList categories() const;
    QString note() const;

    // Moves the garage's focus to the vehicle (with its cue) and drops both try-ons.
    Q_INVOKABLE void pickVehicle(const QString& vehicleID);
    Q_INVOKABLE void selectCategory(int index);
};

class RacerCustomizePanelPresenter : public RacerCustomizeTabPresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString form READ form NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(double headingBase READ headingBase NOTIFY changed)
    Q_PROPERTY(QString slot READ slot NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)
    Q_PROPERTY(bool showsSound READ showsSound NOTIFY changed)
    Q_PROPERTY(bool showsPlateNote READ showsPlateNote NOTIFY changed)
    Q_PROPERTY(QString numberText READ numberText NOTIFY changed)
    Q_PROPERTY(QString numberLabel READ numberLabel NOTIFY changed)
    // The Shine panel: {level, levelText, explanation, offers, next, offerTitle, tierTitle,
    // priceText, priceUnits, offerLabel, laterLine, triedOn}.
    Q_PROPERTY(QVariantMap shine READ shine NOTIFY changed)

public:
    explicit RacerCustomizePanelPresenter(QObject* parent = nullptr);

    QString form() const;
    QString heading() const;
    double headingBase() const;
    QString slot() const;
    QString hint() const;
    QVariantList choices() const;
    bool showsSound() const;
    bool showsPlateNote() const;
    QString numberText() const;
    QString numberLabel() const;
    QVariantMap shine() const;
    // The panel as values (for tests).
    CustomizePanelForm formValue() const;
    std::optional<ShinePanel> shinePanelValue() const;

    Q_INVOKABLE void stepNumber(int step);
    Q_INVOKABLE void tryNextShine();

private:
    bool ownsNumberCosmetic() const;
    std::optional<std::string> vehicle() const;
};

class RacerProfileCustomizePresenter : public RacerCustomizeTabPresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing NOTIFY changed)
    // [{slot, identifier, title, symbol, selected}] in the model's order.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(double headingBase READ headingBase NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString slot READ slot NOTIFY changed)
    Q_PROPERTY(QVariantList choices READ choices NOTIFY changed)

public:
    explicit RacerProfileCustomizePresenter(QObject* parent = nullptr);

    double spacing() const;
    QVariantList chips() const;
    QString heading() const;
    double headingBase() const;
    QString hint() const;
    QString slot() const;
    QVariantList choices() const;

    Q_INVOKABLE void selectCategory(const QString& slot);
    // The Style screen appeared: the chosen category is one the racer can use.
    Q_INVOKABLE void appeared();

protected:
    void recompute() override;

private:
    bool shown_ = false;
    std::optional<std::string> avatar_;
};

class RacerScopeSwitchPresenter : public RacerCustomizeTabPresenter {
    Q_OBJECT
    QML_ELEMENT
    // [{scope, identifier, title, symbol, selected, enabled}]: the vehicle, then the racer.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)

public:
    explicit RacerScopeSwitchPresenter(QObject* parent = nullptr);
    QVariantList chips() const;
    Q_INVOKABLE void select(const QString& scope);
};

class RacerSoundButtonPresenter : public RacerCustomizeTabPresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString slot READ slot WRITE setSlot NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)

public:
    explicit RacerSoundButtonPresenter(QObject* parent = nullptr);
    QString slot() const;
    void setSlot(const QString& value);
    QString title() const;
    bool enabled() const { return sound_.has_value(); }
    QString label() const;
    // Plays the sound the button was last built with; false without one.
    Q_INVOKABLE bool play();

protected:
    void recompute() override;

private:
    RavuzUzov::CosmeticSlot slot_ = RavuzUzov::CosmeticSlot::horn;
    std::optional<RavuzUzov::CosmeticDefinition> sound_;
};

class RacerPlateNotePresenter : public RacerCustomizeTabPresenter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)

public:
    explicit RacerPlateNotePresenter(QObject* parent = nullptr);
    QString text() const;
    QString symbol() const;

private:
    PlateNote note() const;
};

}  // namespace RacerUI
