#pragma once
// The shell model as the race items see it: the catalogue, the edition and the current racer,
// the profile session's garage path with the reload and the error wording, the next
// showdown's course, the sound host, and the home model's experience record and gains.

#include <memory>

#include "RacerUI/Items/ItemsHost.h"

namespace RacerUI {

class RacerShellModel;
class SessionCommandPath;

class ShellItemsHost final : public ItemsHost {
public:
    explicit ShellItemsHost(RacerShellModel& model);
    ~ShellItemsHost() override;

    // PendingCommandHost
    ProfileCommandPath* commandPath() override;
    bool reloadDurableState() override;
    const RacerStorage::ProfileState* currentProfile() const override;
    std::string errorMessage(const std::exception& error) const override;
    void setError(std::optional<std::string> message) override;
    RavuzUzov::Uuid newOperationID() override;

    // ItemsHost
    const RavuzUzov::GameContent* content() const override;
    RavuzUzov::RacerTheme theme() const override;
    std::optional<RavuzUzov::CourseStyle> nextEventCourseStyle() const override;
    void playCue(RacerRendering::RacerCue cue) override;
    std::optional<ExperienceGain> experienceGain(const RacerStorage::SavedRace& race) const override;
    const RacerStorage::LocalExperienceMetadata& experienceMetadata() const override;
    void saveExperienceMetadata(RacerStorage::LocalExperienceMetadata record) override;
    void openPostcardAlbum() override;

private:
    RacerShellModel& model_;
    std::unique_ptr<SessionCommandPath> path_;
};

}  // namespace RacerUI
