// Reading the durable state again after every change of saved data, and the two small
// operations every reload path relies on.
#include "RacerUI/Shell/RacerShellModel.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

#include "OrreryCore/OrreryLogger.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Shell/ProfileActionErrors.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Home/HomeModel.h"

namespace RacerUI {

namespace {

// Names as a file browser orders them: case-insensitive, runs of digits by their value
// ("Racer 9" before "Racer 10"); equal names keep the session's order.
void sortByName(std::vector<const RacerStorage::ProfileState*>& states) {
    QCollator collator{QLocale()};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QString, const RacerStorage::ProfileState*>> keyed;
    keyed.reserve(states.size());
    for (const auto* state : states) keyed.emplace_back(QString::fromStdString(state->settings.name), state);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&collator](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    for (std::size_t i = 0; i < keyed.size(); ++i) states[i] = keyed[i].second;
}

}  // namespace

void RacerShellModel::loadDurableState() {
    if (!session_) return;
    // The racers are looked at where the store keeps them and copied only where they
    // changed. The store replaces a racer's kept state only when that racer changes, which
    // nothing does before `refreshProfiles` has copied them and sent the first signal.
    std::vector<const RacerStorage::ProfileState*> states;
    for (const auto& summary : session_->profileSummaries()) states.push_back(&session_->cachedProfileState(summary.id));
    sortByName(states);
    refreshProfiles(states);

    const RacerStorage::LocalAppMetadata app = session_->appMetadata();
    setIntroCompleted(app.onboardingCompleted);
    try {
        collections_->setStickerMetadata(session_->stickerMetadata());
    } catch (const std::exception&) {
        // The sticker queue is a convenience: the last one read stays.
    }

    const RacerStorage::ProfileState* current = nullptr;
    if (app.lastProfileID) {
        for (const auto& state : profiles_) {
            if (state.id == *app.lastProfileID) {
                current = &state;
                break;
            }
        }
    }
    const std::optional<RavuzUzov::Uuid> newID = current ? std::optional(current->id) : std::nullopt;
    const std::optional<RavuzUzov::Uuid> oldID = profile_ ? std::optional(profile_->id) : std::nullopt;
    if (newID == oldID) {
        if (current) refreshProfile(*current);
        return;
    }
    // The previous racer's transient screens close with it; the new racer is taken first,
    // as those closings send signals of their own.
    std::optional<RacerStorage::ProfileState> chosen;
    if (current) chosen = *current;
    closeGrownUps();
    garage_->currentRacerChanged();
    setRacePresentation(RacePresentation::idle());
    setRaceNote(std::nullopt);
    home_->currentRacerChanged();
    collections_->currentRacerChanged();
    setProfile(std::move(chosen));
}

void RacerShellModel::refreshProfiles(const std::vector<const RacerStorage::ProfileState*>& states) {
    std::size_t first = 0;
    while (first < states.size() && first < profiles_.size() && profiles_[first] == *states[first]) ++first;
    if (first == states.size() && first == profiles_.size()) return;
    profiles_.resize(states.size());
    for (std::size_t i = first; i < states.size(); ++i) {
        // Assigned, not replaced: the held racer's maps and texts keep their storage.
        if (i == first || !(profiles_[i] == *states[i])) profiles_[i] = *states[i];
    }
    emit profilesChanged();
}

void RacerShellModel::refreshProfile(const RacerStorage::ProfileState& state) {
    if (profile_ == state) return;
    if (profile_) {
        *profile_ = state;
    } else {
        profile_ = state;
    }
    emit profileChanged();
}

bool RacerShellModel::reloadDurableState() {
    try {
        loadDurableState();
        return true;
    } catch (const std::exception& error) {
        OrreryCore::OrreryLogger("racer.storage").error("The game could not reload its durable state.", error);
        closeGrownUps();
        setProfile(std::nullopt);
        setProfiles({});
        setLoadState(LoadState::failed(std::string(ActionSentence::refreshFailed)));
        return false;
    }
}

void RacerShellModel::remoteChanged() {
    if (loadState_.kind != LoadState::Kind::ready) return;
    try {
        loadDurableState();
    } catch (const std::exception& error) {
        OrreryCore::OrreryLogger("storage").error("Profiles could not be refreshed after sync.", error);
        setLoadState(LoadState::failed(std::string(ActionSentence::refreshFailed)));
    }
}

void RacerShellModel::closeGrownUps() {
    access_->revokeAll();
    setSyncNotice(std::nullopt);
    if (route_ == RacerRoute::adult) setRoute(RacerRoute::home);
}

void RacerShellModel::stopRacePlayback() {
    if (racePresentation_.holdsPlayback()) setRacePresentation(RacePresentation::idle());
}

}  // namespace RacerUI
