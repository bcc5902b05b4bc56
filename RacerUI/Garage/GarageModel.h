#pragma once
// The garage's state: the vehicle in focus, the purchase waiting for the child's
// confirmation, the purchases kept for retry, the purchase moment and the tab shown. It
// reaches the shell through its host.
//
// Stands in until the garage and coin shop screens exist: the fields are stored, cleared and
// handed on, typed by the folder's stand-in values.
//
// The shell model owns one for its life. Main thread only. Observed fields notify only real
// changes: a value equal to the stored one is stored without a signal.

#include <map>
#include <optional>
#include <string>

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Base/Uuid.h"
#include "RacerUI/Garage/GarageConfirmation.h"
#include "RacerUI/Garage/GarageHost.h"
#include "RacerUI/Garage/GarageOffer.h"
#include "RacerUI/Garage/GaragePurchaseEvent.h"
#include "RacerUI/Garage/GarageTab.h"

namespace RacerUI {

class GarageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell model owns the garage model.")

public:
    // The vehicle focused in the garage and for whom.
    struct GarageFocus {
        RavuzUzov::Uuid profileID;
        std::string vehicle;
        friend bool operator==(const GarageFocus&, const GarageFocus&) = default;
    };

    // The host outlives the model.
    explicit GarageModel(GarageHost& host, QObject* parent = nullptr);

    // --- Observed fields -----------------------------------------------------------------
    const std::optional<GarageFocus>& garageFocus() const { return garageFocus_; }
    void setGarageFocus(std::optional<GarageFocus> value);
    const std::optional<GarageConfirmation>& garageConfirmation() const { return garageConfirmation_; }
    void setGarageConfirmation(std::optional<GarageConfirmation> value);
    const std::map<RavuzUzov::Uuid, GarageOffer>& pendingGarage() const { return pendingGarage_; }
    void setPendingGarage(std::map<RavuzUzov::Uuid, GarageOffer> value);
    const std::optional<GaragePurchaseEvent>& garageEvent() const { return garageEvent_; }
    void setGarageEvent(std::optional<GaragePurchaseEvent> value);
    const GarageTab& garageTab() const { return garageTab_; }
    void setGarageTab(GarageTab value);

    // --- Operations --------------------------------------------------------------------------
    // Moves the focus to a vehicle the current racer owns (silently; any other vehicle
    // leaves it), then shows the garage.
    void showInGarage(const std::optional<std::string>& vehicle);
    // Called by the shell when the current racer changed: the previous racer's purchase
    // confirmation closes with it.
    void currentRacerChanged();

signals:
    void garageFocusChanged();
    void garageConfirmationChanged();
    void pendingGarageChanged();
    void garageEventChanged();
    void garageTabChanged();

private:
    template <class T>
    void assign(T& slot, T value, void (GarageModel::*changed)()) {
        if (slot == value) return;
        slot = std::move(value);
        emit(this->*changed)();
    }

    GarageHost& host_;
    std::optional<GarageFocus> garageFocus_;
    std::optional<GarageConfirmation> garageConfirmation_;
    std::map<RavuzUzov::Uuid, GarageOffer> pendingGarage_;
    std::optional<GaragePurchaseEvent> garageEvent_;
    GarageTab garageTab_{GarageTab::vehicles};
};

}  // namespace RacerUI
