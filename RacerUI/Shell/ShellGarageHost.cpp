// The shell model behind the garage model.
#include "RacerUI/Shell/ShellGarageHost.h"

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Home/HomeModel.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

// The garage's one call on the profile session: its garage path.
class ShellGarageHost::ProfileGarageCommands final : public GarageCommandSession {
public:
    // The adapter keeps its own shared pointer, so the session it wraps stays alive as long as the
    // adapter does, even if the shell model lets go of its own.
    explicit ProfileGarageCommands(std::shared_ptr<RacerStorage::RacerProfileSession> session)
        : session_(std::move(session)) {}

    // The two interfaces order their arguments differently: here the command comes first, while
    // the session wants racer, command ID, command. Both IDs are plain Uuid values, so swapping
    // them would still compile and would send the command under the wrong racer.
    RacerStorage::MutationReceipt performGarage(const RacerStorage::ProfileCommand& command,
                                                const RavuzUzov::Uuid& profileID,
                                                const RavuzUzov::Uuid& commandID) override {
        return session_->performGarage(profileID, commandID, command);
    }

private:
    std::shared_ptr<RacerStorage::RacerProfileSession> session_;
};

// Only binds the reference; no adapter is built until garageSession() is asked for one.
ShellGarageHost::ShellGarageHost(RacerShellModel& model) : model_(model) {}

// Defaulted here rather than in the header because commands_ is a unique_ptr to a class that is
// complete only in this file, and deleting it needs the complete type.
ShellGarageHost::~ShellGarageHost() = default;

// Returns a pointer into the content the model holds, or nullptr while there is none. Nothing is
// copied and no ownership passes, so a caller must not delete it or keep it once the model's
// content changes.
const RavuzUzov::GameContent* ShellGarageHost::content() const {
    const auto& content = model_.content();
    return content ? &*content : nullptr;
}

// Null when no racer is current, under the same borrowing rule as content().
const RacerStorage::ProfileState* ShellGarageHost::currentProfile() const {
    const auto& profile = model_.profile();
    return profile ? &*profile : nullptr;
}

void ShellGarageHost::showGarage() { model_.setRoute(RacerRoute::garage); }

// Each call draws a fresh random ID from the shared secure source. Code that needs one ID for
// several steps of an operation must therefore keep the first result instead of calling again.
RavuzUzov::Uuid ShellGarageHost::newOperationID() {
    return RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared());
}

RavuzUzov::RacerTheme ShellGarageHost::theme() const { return model_.theme(); }

std::string ShellGarageHost::vehicleName(const std::string& vehicleID) const { return model_.vehicleName(vehicleID); }

RacerRendering::RaceVehicleLook ShellGarageHost::vehicleLook(const std::string& vehicleID) const {
    return model_.looks().vehicleLook(vehicleID);
}

// Reads the route afresh, so it turns true as soon as the model reports the practice route,
// whoever set it.
bool ShellGarageHost::showsPractice() const { return model_.route() == RacerRoute::practice; }

void ShellGarageHost::showPractice() { model_.setRoute(RacerRoute::practice); }

void ShellGarageHost::showPreview() { model_.setRoute(RacerRoute::preview); }

// The looks model takes the vehicle look and the profile item as two separate previews, so both
// are cleared; dropping either line would leave that try-on in place.
void ShellGarageHost::endTryOns() {
    model_.looks().setLookPreview(std::nullopt);
    model_.looks().setProfilePreview(std::nullopt);
}

// The racer's ID travels with the choice, so the model is told whose vehicle is meant instead of
// having to assume the current racer.
void ShellGarageHost::selectVehicle(const std::string& vehicleID, const RavuzUzov::Uuid& profileID) {
    model_.performGarageCommand(vehicleID, profileID);
}

// The upgrade rules are a plain view over the catalogue and the racer, which the collections
// model answers.
std::int64_t ShellGarageHost::unlockedMaximumLevel(const std::string& vehicleID) const {
    // The rules are fetched from the collections model on each call and never kept here, so this
    // host has no copy that could go stale. The rule methods below work the same way.
    return model_.collections().upgradeRules().unlockedMaximumLevel(vehicleID);
}

// An empty result is passed on as it is. It means that the rules named no price, which callers
// must keep apart from a price of 0.
std::optional<std::int64_t> ShellGarageHost::upgradePrice(const std::string& vehicleID, std::int64_t level) const {
    return model_.collections().upgradeRules().upgradePrice(vehicleID, level);
}

bool ShellGarageHost::levelNeedsGoldCup(const std::string& vehicleID, std::int64_t level) const {
    return model_.collections().upgradeRules().levelNeedsGoldCup(vehicleID, level);
}

bool ShellGarageHost::isClassOpen(RavuzUzov::VehicleClass vehicleClass) const {
    return model_.collections().upgradeRules().isClassOpen(vehicleClass);
}

// The pointer comes straight from the rules and stays theirs; this host neither owns nor copies
// the vehicle.
const RavuzUzov::GarageVehicle* ShellGarageHost::garageVehicle(const std::string& vehicleID) const {
    return model_.collections().upgradeRules().garageVehicle(vehicleID);
}

// A different question from unlockedMaximumLevel(): the rules answer each one separately, so
// neither may stand in for the other.
std::int64_t ShellGarageHost::maximumUpgradeLevel(const std::string& vehicleID) const {
    return model_.collections().upgradeRules().maximumUpgradeLevel(vehicleID);
}

bool ShellGarageHost::hasGoldCup() const { return model_.collections().upgradeRules().hasGoldCup(); }

std::string ShellGarageHost::upgradeLevelLabel(const std::string& vehicleID, std::int64_t level) const {
    return model_.collections().upgradeRules().upgradeLevelLabel(vehicleID, level);
}

std::string ShellGarageHost::upgradeTitle(RavuzUzov::VehicleCharacteristic characteristic,
                                          const std::string& vehicleID, std::int64_t level) const {
    return model_.collections().upgradeRules().upgradeTitle(characteristic, vehicleID, level);
}

std::optional<std::string> ShellGarageHost::turboHint(const std::string& vehicleID,
                                                      const std::vector<RavuzUzov::VehicleCharacteristic>& stats) const {
    return model_.collections().upgradeRules().turboHint(vehicleID, stats);
}

// Returns nullptr without a session. Otherwise the new adapter replaces the previous one, which
// destroys it, so a pointer from an earlier call is dead after the next successful one. Callers
// should fetch it just before use.
GarageCommandSession* ShellGarageHost::garageSession() {
    if (!model_.session()) return nullptr;
    // Built anew instead of reused, so that the command goes to the session the model holds now
    // and not to one it held earlier.
    commands_ = std::make_unique<ProfileGarageCommands>(model_.session());
    return commands_.get();
}

bool ShellGarageHost::reloadDurableState() { return model_.reloadDurableState(); }

std::string ShellGarageHost::errorMessage(const std::exception& error) const { return model_.errorMessage(error); }

std::optional<std::string> ShellGarageHost::currentError() const { return model_.error(); }

void ShellGarageHost::setError(std::optional<std::string> message) { model_.setError(std::move(message)); }

void ShellGarageHost::setSavingsGoal(const std::string& vehicleID, const RavuzUzov::Uuid& profileID) {
    model_.setSavingsGoal(vehicleID, profileID);
}

void ShellGarageHost::playCue(RacerRendering::RacerCue cue) { model_.sound().audio().playCue(cue); }

std::optional<RavuzUzov::AssignedEvent> ShellGarageHost::nextEvent() const { return model_.nextEvent(); }

// Only the style leaves this method, and a missing course becomes an empty result, so callers need
// not know the course type.
std::optional<RavuzUzov::CourseStyle> ShellGarageHost::nextEventCourseStyle() const {
    const auto course = model_.nextEventCourse();
    return course ? std::optional(course->style) : std::nullopt;
}

std::string ShellGarageHost::nextEventName() const { return model_.nextEventName(); }

std::optional<RavuzUzov::RaceParticipant> ShellGarageHost::zeroMachine() const { return model_.zeroMachine(); }

// The rival is the caller's to choose here, and an empty one is passed on unchanged; ShellHomeHost
// fills in the model's zeroMachine() itself.
AgentZeroMachine ShellGarageHost::agentZeroMachine(const std::string& eventID,
                                                   const std::optional<RavuzUzov::RaceParticipant>& rival) const {
    return model_.agentZeroMachine(eventID, rival);
}

// Asks the home model rather than working the progress out here, so the garage and the home screen
// show the same figures.
std::optional<RavuzUzov::ExperienceRules::Progress> ShellGarageHost::experienceProgress() const {
    return model_.home().experienceProgress();
}

std::optional<std::int64_t> ShellGarageHost::agentZeroLevel() const { return model_.home().agentZeroLevel(); }

}  // namespace RacerUI
