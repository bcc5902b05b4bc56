#pragma once
// The garage's state and rules: the vehicles the garage lists and the one in focus, the
// priced offers of the hero and upgrade buttons with the confirmation the coin-shop sheet
// shows, and the purchase that runs through the profile session and stays pending for its
// racer until its outcome is known, so that confirming it again never charges twice; and the
// comparison of a vehicle with Zarov Edur's machine for the next showdown. It
// reaches the shell through its host; the list, focus and offer rules are plain functions of
// this folder.
//
// The shell model owns one for its life. Main thread only. Observed fields notify only real
// changes: a value equal to the stored one is stored without a signal.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/GarageVehicle.h"
#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerUI/Garage/GarageConfirmation.h"
#include "RacerUI/Garage/GarageEntry.h"
#include "RacerUI/Garage/GarageHeroAction.h"
#include "RacerUI/Garage/GarageHost.h"
#include "RacerUI/Garage/GarageOffer.h"
#include "RacerUI/Garage/GaragePurchaseEvent.h"
#include "RacerUI/Garage/GarageTab.h"
#include "RacerUI/Garage/TaleOfTheTape.h"

namespace RacerUI {

class GarageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell model owns the garage model.")
    // The tab shown, by its raw value ("vehicles", "customize", "pitStop").
    Q_PROPERTY(QString garageTabName READ garageTabName NOTIFY garageTabChanged)

public:
    using GarageFocus = RacerUI::GarageFocus;

    // The host outlives the model.
    explicit GarageModel(GarageHost& host, QObject* parent = nullptr);

    // The shell as the garage's screens read it beside this model's own fields.
    GarageHost& host() const { return host_; }

    // --- Observed fields -----------------------------------------------------------------
    // Written only by setGarageFocus (the operation below); never cleared.
    const std::optional<GarageFocus>& garageFocus() const { return garageFocus_; }
    // The sheet and the shell close it by writing none.
    const std::optional<GarageConfirmation>& garageConfirmation() const { return garageConfirmation_; }
    void setGarageConfirmation(std::optional<GarageConfirmation> value);
    // Per racer, the purchase whose outcome is not known yet; in memory only.
    const std::map<RavuzUzov::Uuid, GarageOffer>& pendingGarage() const { return pendingGarage_; }
    // The last purchase the store confirmed; a new one replaces it, nothing clears it.
    const std::optional<GaragePurchaseEvent>& garageEvent() const { return garageEvent_; }
    const GarageTab& garageTab() const { return garageTab_; }
    QString garageTabName() const { return QString::fromLatin1(garageTabRaw(garageTab_).data()); }
    void setGarageTab(GarageTab value);

    // --- Entries and focus (worked out afresh from the host's catalogue and racer) -----------
    std::vector<GarageEntry> garageEntries() const;
    // The entries with a card: a definition and strengths, owned or not.
    std::vector<GarageEntry> ownedVehicleEntries() const;
    std::vector<GarageEntry> unavailableGarageEntries() const;
    // Never empty: "balanced" when nothing else applies.
    std::string focusedVehicleID() const;
    std::optional<GarageEntry> focusedGarageEntry() const;
    // Focuses a showable vehicle (owned or not) for the current racer, playing `select` when
    // asked and the focus moves; anything else is ignored.
    void setGarageFocus(const std::string& vehicleID, const std::optional<RavuzUzov::Uuid>& profileID, bool playSound);
    // The way from the Pro and Legend sections to the racer's own vehicles of that class:
    // while the class is open, focuses with the `select` cue the first owned card in garage
    // order whose ID begins with the prefix; without one, or while the class is closed, the
    // focus stays.
    void focusFirstOwned(RavuzUzov::VehicleClass vehicleClass, const std::string& idPrefix,
                         const std::optional<RavuzUzov::Uuid>& profileID);
    void focusFirstOwnedLegend(const std::optional<RavuzUzov::Uuid>& profileID) {
        focusFirstOwned(RavuzUzov::VehicleClass::legend, "legend-", profileID);
    }
    void focusFirstOwnedPro(const std::optional<RavuzUzov::Uuid>& profileID) {
        focusFirstOwned(RavuzUzov::VehicleClass::pro, "pro-", profileID);
    }
    // The garage screen's way to a newly open class: while the class is open, focuses with
    // the `select` cue the first card in garage order whose ID begins with the prefix, owned
    // or still for sale; without one, or while the class is closed, the focus stays.
    void focusFirstVehicle(RavuzUzov::VehicleClass vehicleClass, const std::string& prefix,
                           const std::optional<RavuzUzov::Uuid>& profileID);
    // Moves the focus `step` cards on, wrapping both ways, with the `select` cue.
    void moveGarageFocus(std::int64_t step, const std::optional<RavuzUzov::Uuid>& profileID);
    // The race screens' ways in: focus the starter, or the racer's selected vehicle, without a
    // sound; then show the garage.
    void showStarterInGarage();
    void showSelectedVehicleInGarage();
    // Called by the shell when the current racer changed: the previous racer's purchase
    // confirmation closes with it.
    void currentRacerChanged();

    // --- Offers and confirmation ----------------------------------------------------------------
    // What the hero button offers for a showable vehicle; none for any other.
    std::optional<GarageHeroAction> heroAction(const std::string& vehicleID) const;
    // Each opens a confirmation of a fresh offer (or of the identical pending one) and focuses
    // its vehicle; false, with nothing changed, when the offer cannot be made.
    bool offerVehicle(const std::string& vehicleID, const std::optional<RavuzUzov::Uuid>& profileID);
    bool offerUpgrade(const std::string& vehicleID, RavuzUzov::VehicleCharacteristic characteristic,
                      const std::optional<RavuzUzov::Uuid>& profileID);
    // Sets the open offer's vehicle as the racer's savings goal (a vehicle or a Turbo level
    // only) and closes the confirmation once the goal is saved.
    void saveForGarageOffer(const std::optional<RavuzUzov::Uuid>& profileID);

    // --- The purchase -------------------------------------------------------------------------------
    // Buys the open offer when it is the one named and belongs to the current racer: on
    // success the cue plays (once per purchase), the event is set and the confirmation closes.
    void confirmGarageOffer(const RavuzUzov::Uuid& offerID, const std::optional<RavuzUzov::Uuid>& profileID);
    // Sends the offer's command under its ID and settles the confirmation's phase; the
    // receipt of the applied purchase, none otherwise.
    std::optional<RacerStorage::MutationReceipt> runGarage(const GarageOffer& offer);

    // --- The next showdown ----------------------------------------------------------------------------
    // A showable vehicle against the rival's machine of the racer's next showdown, with the
    // course's advice and both levels; none at the first piece missing.
    std::optional<TaleOfTheTape> taleOfTheTape(const std::string& vehicleID) const;
    // Which strengths help on a course; it reads nothing but its arguments.
    static ShowdownHint showdownHint(std::optional<RavuzUzov::CourseStyle> style, const std::string& courseName) {
        return RacerUI::showdownHint(style, courseName);
    }

signals:
    void garageFocusChanged();
    void garageConfirmationChanged();
    void pendingGarageChanged();
    void garageEventChanged();
    void garageTabChanged();
    // The shell sends it when something the garage's screens read of it changed: the
    // catalogue, the racer, the route or the error sentence.
    void surroundingsChanged();

private:
    template <class T>
    void assign(T& slot, T value, void (GarageModel::*changed)()) {
        if (slot == value) return;
        slot = std::move(value);
        emit(this->*changed)();
    }
    void storeGarageFocus(std::optional<GarageFocus> value);
    void setPendingGarage(std::map<RavuzUzov::Uuid, GarageOffer> value);
    void setGarageEvent(std::optional<GaragePurchaseEvent> value);
    void keepPending(const GarageOffer& offer);
    void dropPending(const RavuzUzov::Uuid& profileID);
    void setPhase(GarageConfirmation::Phase phase);

    // The showable entry of a vehicle; none when it has no card.
    std::optional<GarageEntry> showableEntry(const std::string& vehicleID) const;
    // The current racer when it is the one named; null otherwise.
    const RacerStorage::ProfileState* racerNamed(const std::optional<RavuzUzov::Uuid>& profileID) const;
    bool isSaving() const { return garageConfirmation_ && garageConfirmation_->phase.isSaving(); }
    bool openGarageConfirmation(GarageOffer offer);
    void finishGarageSaving();

    GarageHost& host_;
    std::optional<GarageFocus> garageFocus_;
    std::optional<GarageConfirmation> garageConfirmation_;
    std::map<RavuzUzov::Uuid, GarageOffer> pendingGarage_;
    std::optional<GaragePurchaseEvent> garageEvent_;
    GarageTab garageTab_{GarageTab::vehicles};
};

}  // namespace RacerUI
