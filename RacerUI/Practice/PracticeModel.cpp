// The practice model's fields: each setter stores a changed value and emits its signal.
#include "RacerUI/Practice/PracticeModel.h"

namespace RacerUI {

// Nothing is asked of the host here; the maps and optionals start empty until a setter fills them.
PracticeModel::PracticeModel(PracticeHost& host, QObject* parent) : QObject(parent), host_(host) {}

// The set is returned as a copy, so it stays usable after the host reloads its racers; the profile
// pointer is not kept beyond this call.
std::set<RavuzUzov::PracticeSelection> PracticeModel::allowedPracticeSelections() const {
    const auto* racer = profile();
    if (!racer) return {};
    return racer->settings.allowedSelections;
}

// Replaces the whole map, so changing one draft means copying the getter's map, editing the copy
// and passing it back. The new value is in place before the signal goes out, so a listener can
// read it through the getter.
void PracticeModel::setPracticeDrafts(std::map<PracticeDraftKey, std::string> value) { assign(practiceDrafts_, std::move(value), &PracticeModel::practiceDraftsChanged); }
void PracticeModel::setPracticeChoices(std::map<RavuzUzov::Uuid, RavuzUzov::PracticeSelection> value) { assign(practiceChoices_, std::move(value), &PracticeModel::practiceChoicesChanged); }
void PracticeModel::setPendingPractice(std::map<RavuzUzov::Uuid, PendingPracticeAction> value) { assign(pendingPractice_, std::move(value), &PracticeModel::pendingPracticeChanged); }
// Equality covers racer, problem, kind and fact: a second wrong answer to the same problem sends
// no signal unless the field changed in between.
void PracticeModel::setPracticeFeedback(std::optional<PracticeFeedback> value) { assign(practiceFeedback_, std::move(value), &PracticeModel::practiceFeedbackChanged); }
// The event's ID takes part in the comparison, so two rewards of the same size for different
// receipts both notify.
void PracticeModel::setPracticeReward(std::optional<PracticeRewardEvent> value) { assign(practiceReward_, std::move(value), &PracticeModel::practiceRewardChanged); }
void PracticeModel::setPracticeStreak(std::optional<PracticeStreak> value) { assign(practiceStreak_, std::move(value), &PracticeModel::practiceStreakChanged); }
void PracticeModel::setIsPracticeBusy(bool value) { assign(isPracticeBusy_, std::move(value), &PracticeModel::isPracticeBusyChanged); }
void PracticeModel::setPracticeStalled(std::optional<RavuzUzov::Uuid> value) { assign(practiceStalled_, std::move(value), &PracticeModel::practiceStalledChanged); }
void PracticeModel::setSavedPracticeMetadata(std::optional<RacerStorage::LocalPracticeMetadata> value) { assign(savedPracticeMetadata_, std::move(value), &PracticeModel::savedPracticeMetadataChanged); }

}  // namespace RacerUI
