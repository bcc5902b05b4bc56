#pragma once
// The garage screen as QML sees it: the screen's heading, tabs, class banner, cards, carousel,
// unavailable cards, the focused vehicle's detail panel and its comparison with Zarov Edur's
// machine, each as properties worked out by GarageScreen, GarageDetailPanel and GarageTapeCard;
// and the child's actions (a card, the arrows, a swipe, the "See" button, an upgrade button,
// leaving the screen). It re-reads everything whenever the model or the shell changes.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Garage/GarageDetailPanel.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Garage/GarageScreen.h"
#include "RacerUI/Garage/GarageTapeCard.h"

namespace RacerUI {

class RacerGarageScreenPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RacerUI::GarageModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY changed)
    Q_PROPERTY(bool largerText READ largerText WRITE setLargerText NOTIFY changed)
    // The desktop's text scale: the scaled card metric is 128 × this.
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY changed)
    Q_PROPERTY(bool systemReducedMotion READ systemReducedMotion WRITE setSystemReducedMotion NOTIFY changed)

    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    // The racer's balances for the resource strip.
    Q_PROPERTY(bool hasRacer READ hasRacer NOTIFY changed)
    Q_PROPERTY(double racerCoinUnits READ racerCoinUnits NOTIFY changed)
    Q_PROPERTY(double racerChargeUnits READ racerChargeUnits NOTIFY changed)
    Q_PROPERTY(double racerCompletedWins READ racerCompletedWins NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool tabsShown READ tabsShown NOTIFY changed)
    Q_PROPERTY(QString tabArea READ tabArea NOTIFY changed)  // "vehicles", "customize", "pitStop"
    Q_PROPERTY(bool showsVehicles READ showsVehicles NOTIFY changed)
    // {label, identifier, showsSee, seeTitle, seeIdentifier}; empty without a banner.
    Q_PROPERTY(QVariantMap banner READ banner NOTIFY changed)
    // Each {id, name, accessibilityLabel, focused, owned, badges, shortBadges, levels, pipCount,
    // turboFrom, turboLocked, identifier, look}; each badge {kind, text, symbol,
    // accessibilityLabel}; the look is the RaceVehicleLook the card's picture wears.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    // Vehicle ID to the RaceVehicleLook its pictures wear, for every card and the focused vehicle.
    Q_PROPERTY(QVariantMap looks READ looks NOTIFY changed)
    Q_PROPERTY(bool hasFocus READ hasFocus NOTIFY changed)
    Q_PROPERTY(QString focusedVehicleID READ focusedVehicleID NOTIFY changed)
    Q_PROPERTY(QString focusedName READ focusedName NOTIFY changed)
    Q_PROPERTY(QVariantList unavailable READ unavailable NOTIFY changed)
    Q_PROPERTY(QString unavailableText READ unavailableText NOTIFY changed)
    Q_PROPERTY(QString previousLabel READ previousLabel NOTIFY changed)
    Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY changed)
    Q_PROPERTY(QString artHint READ artHint NOTIFY changed)
    Q_PROPERTY(double cardMinimumWidth READ cardMinimumWidth NOTIFY changed)
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY changed)
    // The detail panel: {name, nameSize, roleLine, owned, badges, priceLabel, need ("" for
    // none), strengths, turboNote, turboNoteText, buyHint ("" for none)}; each strength {key,
    // name, symbol, helps, helpsLabel, level, count, turboFrom, turboLocked, levelLabel, value,
    // valueText, valueLabel, control ("none", "upgrade", "max"), turboUpgrade, price,
    // upgradeLabel, upgradeEnabled, maxLabel}.
    Q_PROPERTY(QVariantMap detail READ detail NOTIFY changed)
    Q_PROPERTY(bool hasTape READ hasTape NOTIFY changed)
    // {titleSize, matchup, vehicleID, vehicleName, machineName, machineBodyID, pictureSize,
    // columnMaximum (0 for none), rows, hasExperience, childLevel, zeroLevel, childStrength,
    // zeroStrength, experienceLabel, hint, hintSymbol, hintSize, turboHint ("" for none),
    // turboHintSize, look (the RaceVehicleLook of the racer's vehicle)}; each row {key, name,
    // symbol, star, player, rival, accessibilityLabel}.
    Q_PROPERTY(QVariantMap tape READ tape NOTIFY changed)

public:
    explicit RacerGarageScreenPresenter(QObject* parent = nullptr);

    GarageModel* model() const { return model_; }
    void setModel(GarageModel* model);
    bool compact() const { return compact_; }
    void setCompact(bool value);
    bool largerText() const { return largerText_; }
    void setLargerText(bool value);
    double textScale() const { return textScale_; }
    void setTextScale(double value);
    bool systemReducedMotion() const { return systemReducedMotion_; }
    void setSystemReducedMotion(bool value);

    const GarageScreenValues& screen() const { return screen_; }
    const GarageDetailValues& detailValues() const { return detail_; }
    const std::optional<GarageTapeValues>& tapeValues() const { return tape_; }

    QString theme() const;
    bool hasRacer() const { return racer() != nullptr; }
    double racerCoinUnits() const { return racer() ? static_cast<double>(racer()->economy.availablePointsUnits) : 0; }
    double racerChargeUnits() const { return racer() ? static_cast<double>(racer()->economy.chargeUnits) : 0; }
    double racerCompletedWins() const { return racer() ? static_cast<double>(racer()->completedWins) : 0; }
    QString title() const { return screen_.title; }
    QString subtitle() const { return screen_.subtitle; }
    bool tabsShown() const { return screen_.tabs.shown; }
    QString tabArea() const;
    bool showsVehicles() const { return screen_.showsVehicles; }
    QVariantMap banner() const;
    QVariantList cards() const;
    bool hasFocus() const { return detail_.shown; }
    QString focusedVehicleID() const;
    QString focusedName() const { return detail_.name; }
    QVariantList unavailable() const;
    QString unavailableText() const { return screen_.unavailableText; }
    QString previousLabel() const { return screen_.previousLabel; }
    QString nextLabel() const { return screen_.nextLabel; }
    QString artHint() const { return screen_.artHint; }
    double cardMinimumWidth() const { return garageCardMinimumWidth(128 * textScale_, largerText_); }
    bool reducedMotion() const;
    QVariantMap detail() const;
    bool hasTape() const { return tape_.has_value(); }
    QVariantMap tape() const;
    QVariantMap looks() const;

    // A card was clicked: it takes the focus, with the select cue.
    Q_INVOKABLE void focusCard(const QString& vehicleID);
    // The carousel's arrows: one card on (+1) or back (−1), wrapping.
    Q_INVOKABLE void move(int step);
    // A finished drag on the carousel's picture.
    Q_INVOKABLE void swipe(double dx, double dy);
    // The class banner's "See" button.
    Q_INVOKABLE void seeClass();
    // A strength's upgrade button; true when the coin-shop sheet is to open.
    Q_INVOKABLE bool upgrade(const QString& key);
    // The screen leaves the window: the looks' try-ons end with it.
    Q_INVOKABLE void leave();

signals:
    void modelChanged();
    void changed();

private:
    void recompute();
    std::optional<RavuzUzov::Uuid> racerID() const;
    const RacerStorage::ProfileState* racer() const { return model_ ? model_->host().currentProfile() : nullptr; }

    QPointer<GarageModel> model_;
    bool compact_ = false;
    bool largerText_ = false;
    double textScale_ = 1;
    bool systemReducedMotion_ = false;
    GarageScreenValues screen_;
    GarageDetailValues detail_;
    std::optional<GarageTapeValues> tape_;
};

}  // namespace RacerUI
