// The rule headers come before any Qt header (Qt's keyword macro `slots`).
#include "RacerUI/RaceModel/RaceFlowHost.h"
#include "RacerUI/RaceModel/RaceNote.h"
#include "RacerUI/RaceModel/RaceReadiness.h"
#include "RacerUI/RaceModel/RacerRaceFlow.h"
#include "RacerUI/RaceModel/ShowdownPreview.h"
#include "RacerUI/RaceModel/RaceScreensModel.h"

#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

namespace {

// The size goes along explicitly because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

RaceScreensModel::RaceScreensModel(RaceFlowHost& host, RacerRaceFlow& flow, QObject* parent)
    : QObject(parent), host_(host), flow_(flow) {}

QString RaceScreensModel::themeText() const { return qt(RavuzUzov::Json::rawValue(host_.theme())); }

const RacerStorage::ProfileState* RaceScreensModel::currentProfile() const { return host_.currentProfile(); }

// Built anew on each call, so a caller that needs several fields should keep the returned preview
// instead of asking repeatedly.
std::optional<ShowdownPreview> RaceScreensModel::nextShowdownPreview() const { return flow_.nextShowdownPreview(); }

std::int64_t RaceScreensModel::showdownsPerSeason() const { return host_.seasonRules().showdownsPerSeason; }

std::string RaceScreensModel::vehicleName(const std::string& vehicleID) const { return host_.vehicleName(vehicleID); }

std::optional<RavuzUzov::CosmeticDefinition> RaceScreensModel::celebrationCosmetic() const {
    auto cosmetic = host_.profileCosmetic(RavuzUzov::CosmeticSlot::celebration);
    // A cosmetic in the celebration slot whose style names no celebration is reported as none, so
    // callers need not test the style again.
    if (cosmetic && !cosmetic->celebrationStyle()) return std::nullopt;
    return cosmetic;
}

// Wrapping the look in a QVariant keeps its type out of this class's header.
QVariant RaceScreensModel::vehicleLook(const std::string& vehicleID) const {
    return QVariant::fromValue(host_.vehicleLook(vehicleID));
}

// The name is looked up through the catalogue, its depth part, the current theme's presentation
// and that presentation's item names. A gap at any of these steps falls through to the ID, so an
// item without a name still has a text to show.
std::string RaceScreensModel::itemName(const std::string& itemID) const {
    const auto* content = host_.content();
    if (content && content->depth) {
        if (const auto presentation = content->depth->themePresentation(host_.theme())) {
            const auto found = presentation->itemNames.find(itemID);
            if (found != presentation->itemNames.end()) return found->second;
        }
    }
    return itemID;
}

std::int64_t RaceScreensModel::starterPriceUnits() const { return starterVehiclePriceUnits(host_.content()); }

QString RaceScreensModel::turboHint(const ShowdownPreview& preview) const {
    const auto hint = host_.turboHint(preview.vehicleID, preview.hint.stats);
    return hint ? QString::fromStdString(*hint) : QString();
}

bool RaceScreensModel::showsPreviewItems() const { return host_.showsPreviewItems(); }

// Uses the same activeRace lookup as RacerRaceFlow::openActiveRace, so the flag and the action
// agree on which race is waiting.
bool RaceScreensModel::hasCapturedRace() const { return activeRace(host_.currentProfile()) != nullptr; }

QString RaceScreensModel::readinessText() const { return qt(raceReadinessText(flow_.raceReadiness())); }

bool RaceScreensModel::isBusy() const { return flow_.isRaceBusy(); }

QString RaceScreensModel::raceNoteText() const { return flow_.raceNoteName(); }

// True for a failed settlement alone; a start that could not be saved leaves the note at
// saveFailed and this at false.
bool RaceScreensModel::settleFailed() const { return flow_.raceNote() == RaceNote::settleFailed; }

QString RaceScreensModel::errorText() const {
    const auto error = host_.currentError();
    return error ? QString::fromStdString(*error) : QString();
}

const RaceResultPresentation* RaceScreensModel::presentedResult() const { return host_.presentedResult(); }

bool RaceScreensModel::hasRollups() const { return host_.hasRollups(); }

bool RaceScreensModel::hasSeasonStart() const { return host_.hasSeasonStart(); }

std::optional<ResultSeasonStart> RaceScreensModel::resultSeasonStart() const {
    return host_.resultSeasonStart();
}

std::optional<std::string> RaceScreensModel::recordText() const {
    // The record is formatted from the current racer's own race record, so it follows a change of
    // racer at the next read.
    const auto* profile = host_.currentProfile();
    return profile ? host_.agentZeroRecordText(profile->raceRecord()) : std::nullopt;
}

std::optional<LevelUpEvent> RaceScreensModel::levelUp() const { return host_.levelUp(); }

void RaceScreensModel::openActiveRace() {
    // The ID is taken from the profile at the moment of the call, which is what the flow compares
    // it with; without a racer nothing opens.
    if (const auto* profile = host_.currentProfile()) flow_.openActiveRace(profile->id);
}

void RaceScreensModel::playShowdownChallenge() { flow_.playShowdownChallenge(); }

}  // namespace RacerUI
