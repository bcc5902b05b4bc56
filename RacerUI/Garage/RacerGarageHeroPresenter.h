#pragma once
// The garage's hero band as QML sees it: which hero shows for the tab in use, the vehicles
// hero's one button for the vehicle in focus and what its click does, and the purchase
// celebration: a banner over the button for the purchase just confirmed, spoken once, which
// leaves 3 s later unless a newer purchase took its place.
//
// The celebration reacts to a new purchase event of the garage model, never to the one it
// finds when it is made. The 3 s wait runs on a single-shot timer that tests replace with a
// stepped one.

#include <chrono>
#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Garage/VehiclesHero.h"

namespace RacerUI {

class RacerGarageHeroPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RacerUI::GarageModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool systemReducedMotion READ systemReducedMotion WRITE setSystemReducedMotion NOTIFY changed)

    Q_PROPERTY(QString hero READ hero NOTIFY changed)  // "vehicles", "customize", "none"
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(bool hasAction READ hasAction NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
    Q_PROPERTY(QString actionSymbol READ actionSymbol NOTIFY changed)
    Q_PROPERTY(QString actionHint READ actionHint NOTIFY changed)
    // False while a purchase is being saved.
    Q_PROPERTY(bool actionEnabled READ actionEnabled NOTIFY changed)
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY changed)
    // The celebration: shown for the racer and the vehicle in focus only.
    Q_PROPERTY(bool bannerVisible READ bannerVisible NOTIFY changed)
    Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY changed)
    Q_PROPERTY(QString bannerAmount READ bannerAmount NOTIFY changed)

public:
    // Runs `done` once after `delay`, on the main thread.
    using Schedule = std::function<void(std::chrono::milliseconds delay, std::function<void()> done)>;
    static constexpr std::chrono::milliseconds celebrationTime{3000};

    explicit RacerGarageHeroPresenter(QObject* parent = nullptr);

    GarageModel* model() const { return model_; }
    void setModel(GarageModel* model);
    bool systemReducedMotion() const { return systemReducedMotion_; }
    void setSystemReducedMotion(bool value);
    // Replaces the QTimer of the celebration's dismissal (tests step their own).
    void setSchedule(Schedule schedule) { schedule_ = std::move(schedule); }

    QString hero() const;
    QString theme() const;
    bool hasAction() const { return button_.has_value(); }
    QString actionLabel() const { return button_ ? button_->label : QString(); }
    QString actionSymbol() const { return button_ ? button_->symbol : QString(); }
    QString actionHint() const { return button_ ? button_->hint : QString(); }
    bool actionEnabled() const;
    bool reducedMotion() const;
    bool bannerVisible() const;
    QString bannerTitle() const { return bannerTitle_; }
    QString bannerAmount() const { return bannerAmount_; }
    // The purchase being celebrated, none once it left.
    const std::optional<GaragePurchaseEvent>& shown() const { return shown_; }

    // The button's click for the vehicle in focus; true when the coin-shop sheet is to open.
    Q_INVOKABLE bool activate();

signals:
    void modelChanged();
    void changed();

private:
    void recompute();
    void eventChanged();
    void celebrate();
    void dismiss(const RavuzUzov::Uuid& eventID);

    QPointer<GarageModel> model_;
    bool systemReducedMotion_ = false;
    Schedule schedule_;
    GarageHeroChoice choice_ = GarageHeroChoice::vehicles;
    std::optional<VehiclesHeroButton> button_;
    // The event last seen on the model: a celebration starts only when it changes.
    std::optional<RavuzUzov::Uuid> seenEventID_;
    std::optional<GaragePurchaseEvent> shown_;
    QString bannerTitle_;
    QString bannerAmount_;
};

}  // namespace RacerUI
