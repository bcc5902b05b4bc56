// The shell model behind the items model.
#include "RacerUI/Shell/ShellItemsHost.h"

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Collections/StickerBookTab.h"
#include "RacerUI/Home/HomeModel.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/Shell/SessionCommandPath.h"

namespace RacerUI {

ShellItemsHost::ShellItemsHost(RacerShellModel& model) : model_(model) {}

// Defined here rather than in the header because the header only forward-declares
// SessionCommandPath, and unique_ptr needs the complete type to delete it.
ShellItemsHost::~ShellItemsHost() = default;

// Returns null without a session. Otherwise it builds a new path around the present session and
// keeps it in path_, so the pointer from an earlier call is dead after the next one; use it at
// once and do not store it.
ProfileCommandPath* ShellItemsHost::commandPath() {
    if (!model_.session()) return nullptr;
    path_ = std::make_unique<SessionCommandPath>(model_.session());
    return path_.get();
}

bool ShellItemsHost::reloadDurableState() { return model_.reloadDurableState(); }

// Points into the shell model's optional, or is null when no racer is current. A reload can change
// or empty that optional, so read it again afterwards.
const RacerStorage::ProfileState* ShellItemsHost::currentProfile() const {
    const auto& profile = model_.profile();
    return profile ? &*profile : nullptr;
}

std::string ShellItemsHost::errorMessage(const std::exception& error) const { return model_.errorMessage(error); }

void ShellItemsHost::setError(std::optional<std::string> message) { model_.setError(std::move(message)); }

// Each call draws a fresh random ID. A caller that wants to repeat an operation under the same ID
// has to keep the first one.
RavuzUzov::Uuid ShellItemsHost::newOperationID() {
    return RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared());
}

const RavuzUzov::GameContent* ShellItemsHost::content() const {
    const auto& content = model_.content();
    return content ? &*content : nullptr;
}

RavuzUzov::RacerTheme ShellItemsHost::theme() const { return model_.theme(); }

std::optional<RavuzUzov::CourseStyle> ShellItemsHost::nextEventCourseStyle() const {
    // The course is a local copy; only its style leaves, by value, and no course gives no style.
    const auto course = model_.nextEventCourse();
    return course ? std::optional(course->style) : std::nullopt;
}

void ShellItemsHost::playCue(RacerRendering::RacerCue cue) { model_.sound().audio().playCue(cue); }

std::optional<ExperienceGain> ShellItemsHost::experienceGain(const RacerStorage::SavedRace& race) const {
    return model_.home().experienceGain(race);
}

const RacerStorage::LocalExperienceMetadata& ShellItemsHost::experienceMetadata() const {
    return model_.home().experienceMetadata();
}

void ShellItemsHost::saveExperienceMetadata(RacerStorage::LocalExperienceMetadata record) {
    // Set first, then save: the save takes no argument and so works from what the home model
    // holds. The other way round, the new record would miss this write.
    model_.home().setExperienceMetadata(std::move(record));
    model_.home().saveExperienceMetadata();
}

void ShellItemsHost::openPostcardAlbum() { model_.collections().openStickerBook(StickerBookTab::postcards); }

}  // namespace RacerUI
