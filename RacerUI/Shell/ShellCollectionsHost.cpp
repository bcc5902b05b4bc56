// The shell model behind the collections model.
#include "RacerUI/Shell/ShellCollectionsHost.h"

#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/RaceModel/RaceCourseNames.h"
#include "RacerUI/RaceModel/RacerRacePlayback.h"
#include "RacerUI/Home/AgentZeroRules.h"
#include "RacerUI/Home/HomeModel.h"
#include "RacerUI/RaceModel/TrophyShelves.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include "OrreryCore/OrreryToken.h"
#include "RacerUI/Home/AgentZeroRules.h"
#include "RacerUI/Home/HomeModel.h"
#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/Looks/LooksModel.h"

namespace RacerUI {

RavuzUzov::RacerTheme ShellCollectionsHost::theme() const { return model_.theme(); }

// Turns the model's possibly empty catalogue into a plain pointer: null means there is none, and
// the caller never owns what it points to.
const RavuzUzov::GameContent* ShellCollectionsHost::content() const {
    const auto& content = model_.content();
    return content ? &*content : nullptr;
}

// Null while no racer is chosen, under the same terms as content().
const RacerStorage::ProfileState* ShellCollectionsHost::currentProfile() const {
    const auto& profile = model_.profile();
    return profile ? &*profile : nullptr;
}

// No progress gives no level, so a caller can tell a missing level from a real one.
std::optional<std::int64_t> ShellCollectionsHost::experienceLevel() const {
    const auto progress = model_.home().experienceProgress();
    if (!progress) return std::nullopt;
    return progress->level;
}

// Without a session the call returns quietly, as there is nowhere to write. A standard exception
// from the write is swallowed as well, so a caller cannot learn from this method whether the
// metadata was stored.
void ShellCollectionsHost::saveSeasonMetadata(const RacerStorage::LocalSeasonMetadata& metadata) {
    const auto& session = model_.session();
    if (!session) return;
    try {
        session->saveSeasonMetadata(metadata);
    } catch (const std::exception&) {
        // Dropped: the memory stays and the next change or merge writes it again.
    }
}

// Works as saveSeasonMetadata does: no session or a failed write passes without a message to the
// player.
void ShellCollectionsHost::saveStickerMetadata(const RacerStorage::LocalStickerMetadata& metadata) {
    const auto& session = model_.session();
    if (!session) return;
    try {
        session->saveStickerMetadata(metadata);
    } catch (const std::exception&) {
        // Dropped: the queue in memory is what the screens follow, and the next change writes
        // it again.
    }
}

std::vector<TrophyShelf> ShellCollectionsHost::trophyShelves() const { return model_.trophyShelves(); }

std::vector<RecentRaceRow> ShellCollectionsHost::recentRaces(std::int64_t limit) const {
    return model_.recentRaces(limit);
}

// Without a racer there is no text at all, rather than a record of zeros.
std::optional<std::string> ShellCollectionsHost::raceRecordText() const {
    const auto& profile = model_.profile();
    if (!profile) return std::nullopt;
    const auto record = profile->raceRecord();
    return agentZeroRecordText(record.playerWins, record.zeroWins, record.ties);
}

// Both the kind and the result are checked: a presentation of another kind, or one whose result is
// not set, gives nothing. Only the three values that the collections use are passed on.
std::optional<ShownRaceResult> ShellCollectionsHost::shownRaceResult() const {
    const auto& presentation = model_.racePresentation();
    if (presentation.kind != RacerShellModel::RacePresentation::Kind::result || !presentation.result) return std::nullopt;
    const auto& result = *presentation.result;
    return ShownRaceResult{result.profileID, result.courseID, result.trophyAwarded};
}

std::optional<RavuzUzov::CosmeticDefinition> ShellCollectionsHost::cabinetCosmetic() const {
    return model_.profileCosmetic(RavuzUzov::CosmeticSlot::cabinet);
}

void ShellCollectionsHost::playCue(RacerRendering::RacerCue cue) { model_.sound().audio().playCue(cue); }

// The route is set only when it differs, so asking again while the book is open does not run
// setRoute a second time.
void ShellCollectionsHost::showStickerBook() {
    if (model_.route() != RacerRoute::stickers) model_.setRoute(RacerRoute::stickers);
}

// The catalogue passed along may be null, because content() gives null when the model has none.
std::string ShellCollectionsHost::courseName(const std::string& courseID) const {
    return raceCourseName(courseID, content(), model_.theme());
}

std::string ShellCollectionsHost::vehicleName(const std::string& vehicleID) const { return model_.vehicleName(vehicleID); }

bool ShellCollectionsHost::isPitStopOpen() const { return model_.items().isPitStopOpen(); }

// A missing shine counts as 0, so an absent value and an explicit 0 give the same look.
RacerRendering::RaceVehicleLook ShellCollectionsHost::raceVehicleLook(const RacerStorage::CosmeticLook& look,
                                                                      std::optional<std::int64_t> shine) const {
    return model_.looks().vehicleLook(look, shine.value_or(0));
}

// The machine depends on the edition as well as the event, so the same eventID may give another
// body under another theme.
std::string ShellCollectionsHost::zeroMachineBody(const std::string& eventID) const {
    return zeroMachineForEvent(eventID, model_.theme()).bodyID;
}

// The lambda holds command and profileID by reference, so it must have run by the time this method
// returns.
void ShellCollectionsHost::performAlbumCommand(const RacerStorage::ProfileCommand& command,
                                               const RavuzUzov::Uuid& profileID) {
    model_.perform([&] {
        const auto& session = model_.session();
        if (!session) return;
        // Each run draws a new random command ID, so two calls with equal commands reach the
        // session under different IDs.
        session->performAlbum(profileID, RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()), command);
    });
}

void ShellCollectionsHost::setError(std::optional<std::string> message) { model_.setError(std::move(message)); }

// Order matters throughout: the renderer is built from the setup before the setup is moved into
// the playback, the completion handler is attached before the playback is handed to the model, and
// the presentation is set before the route turns to the race.
void ShellCollectionsHost::presentPostcardReplay(PostcardReplay replay) {
    auto renderer = model_.makeRaceRenderer(replay.setup);
    auto playback = makeRacePlayback(replay.profileID, replay.postcardID, std::move(replay.timeline),
                                     std::move(replay.setup), replay.playerBody, {}, std::move(renderer),
                                     model_.playbackSound());
    // Ends the replay only while this very playback is still the one on screen: a replay
    // that another presentation replaced, or that outlived the model, does nothing.
    playback->setOnComplete([model = QPointer<RacerShellModel>(&model_), weakPlayback = QPointer<RacerRacePlayback>(playback.get())] {
        // Both are weak pointers that turn null when their object is destroyed; a strong pointer
        // to the playback inside its own handler would keep it alive.
        if (!model || !weakPlayback) return;
        if (model->racePresentation().playback.get() != weakPlayback.data()) return;
        model->closePostcardReplay();
    });
    model_.setRacePresentation(RacerShellModel::RacePresentation::postcard(std::move(playback)));
    // A replay started while the race route is already showing changes just the presentation.
    if (model_.route() != RacerRoute::race) model_.setRoute(RacerRoute::race);
}

}  // namespace RacerUI
