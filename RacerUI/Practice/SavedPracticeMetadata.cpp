// Typed answers and practice choices kept in the store's local entry, so an unfinished
// answer and the last choice survive quitting. Saving writes only what can still be used,
// and only when it changed; loading never replaces what is already in memory.
#include "RacerUI/Practice/PracticeModel.h"

#include <algorithm>

#include "OrreryCore/OrreryLogger.h"

namespace RacerUI {

namespace {

struct UsableDraft {
    RacerStorage::PracticeDraft draft;
    bool parked = false;
};

}  // namespace

bool PracticeModel::practiceDraftOrder(const RacerStorage::PracticeDraft& a, const RacerStorage::PracticeDraft& b) {
    const std::string aProfile = a.profileID.text();
    const std::string bProfile = b.profileID.text();
    if (aProfile != bProfile) return aProfile < bProfile;
    return a.problemID.text() < b.problemID.text();
}

void PracticeModel::savePracticeMetadata() {
    if (!host_.hasSession() || host_.isLoadFailed()) return;

    std::vector<UsableDraft> usable;
    for (const auto& racer : host_.profiles()) {
        // The racer's open problems: the current one and the parked ones, while unfinished.
        std::map<RavuzUzov::Uuid, bool> open;  // problem → parked
        const auto isOpen = [&racer](const RavuzUzov::Uuid& problemID) {
            const auto attempt = racer.problems.find(problemID);
            return attempt != racer.problems.end() && !attempt->second.isCompleted();
        };
        for (const auto& [selection, problemID] : racer.parkedProblemIDs) {
            if (isOpen(problemID)) open.emplace(problemID, true);
        }
        if (racer.currentProblemID && isOpen(*racer.currentProblemID)) open[*racer.currentProblemID] = false;
        for (const auto& [key, text] : practiceDrafts_) {
            if (key.profileID != racer.id) continue;
            const auto problem = open.find(key.problemID);
            if (problem == open.end() || !RacerStorage::PracticeDraft::isValidAnswerText(text)) continue;
            usable.push_back({RacerStorage::PracticeDraft{key.profileID, key.problemID, text}, problem->second});
        }
    }
    // The store takes at most 512 drafts: those of current problems come first, then the
    // parked ones, each group in draft order.
    std::sort(usable.begin(), usable.end(), [](const UsableDraft& a, const UsableDraft& b) {
        if (a.parked != b.parked) return !a.parked;
        return practiceDraftOrder(a.draft, b.draft);
    });
    if (usable.size() > savedPracticeLimit) usable.resize(savedPracticeLimit);

    RacerStorage::LocalPracticeMetadata metadata;
    for (auto& entry : usable) metadata.drafts.push_back(std::move(entry.draft));
    std::sort(metadata.drafts.begin(), metadata.drafts.end(), practiceDraftOrder);
    // Likewise at most 512 choices, taken in the order of the racers.
    for (const auto& racer : host_.profiles()) {
        if (metadata.choices.size() == savedPracticeLimit) break;
        const auto choice = practiceChoices_.find(racer.id);
        if (choice != practiceChoices_.end()) metadata.choices.emplace(choice->first, choice->second);
    }

    if (savedPracticeMetadata_ && *savedPracticeMetadata_ == metadata) return;
    try {
        host_.savePracticeMetadata(metadata);
        setSavedPracticeMetadata(std::move(metadata));
    } catch (const std::exception& error) {
        OrreryCore::OrreryLogger("racer.practice")
            .error("Practice input could not be saved; it stays in memory for a later retry.", error);
    }
}

void PracticeModel::loadPracticeMetadata() {
    if (!host_.hasSession()) return;
    RacerStorage::LocalPracticeMetadata saved;
    try {
        saved = host_.practiceMetadata();
    } catch (const std::exception&) {
        return;
    }
    setSavedPracticeMetadata(saved);
    auto drafts = practiceDrafts_;
    for (const auto& draft : saved.drafts) drafts.try_emplace(PracticeDraftKey{draft.profileID, draft.problemID}, draft.text);
    setPracticeDrafts(std::move(drafts));
    auto choices = practiceChoices_;
    for (const auto& [profileID, selection] : saved.choices) choices.try_emplace(profileID, selection);
    setPracticeChoices(std::move(choices));
}

}  // namespace RacerUI
