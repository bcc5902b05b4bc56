#pragma once
// What the race items need of the shell that holds them: the catalogue, the edition and the
// current racer, the profile session's garage path with the reload and error wording (the
// purchase runner's host), the course of the racer's next showdown, the sound host, this
// device's experience record and the experience a settled race added. The shell model implements it; tests implement it with a fake.

#include <optional>

#include "RacerRendering/RacerAudio/RacerCue.h"
#include "RacerStorage/Profile/SavedRace.h"
#include "RacerStorage/Store/LocalExperienceMetadata.h"
#include "RacerUI/Kit/ExperienceGain.h"
#include "RacerUI/Kit/PendingCommandRunner.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

class ItemsHost : public PendingCommandHost {
public:
    // None until the catalogue is loaded.
    virtual const RavuzUzov::GameContent* content() const = 0;
    virtual RavuzUzov::RacerTheme theme() const = 0;
    // The style of the course of the racer's next showdown; none when it is not known.
    virtual std::optional<RavuzUzov::CourseStyle> nextEventCourseStyle() const = 0;
    virtual void playCue(RacerRendering::RacerCue cue) = 0;
    // What a settled race of the current racer added; none when it cannot be told.
    virtual std::optional<ExperienceGain> experienceGain(const RacerStorage::SavedRace& race) const = 0;
    // This device's experience record, and its change, saved through the session; a failed
    // save is dropped (only a celebration on this device is at stake).
    virtual const RacerStorage::LocalExperienceMetadata& experienceMetadata() const = 0;
    virtual void saveExperienceMetadata(RacerStorage::LocalExperienceMetadata record) = 0;
    // The sticker book on its postcard album.
    virtual void openPostcardAlbum() = 0;
};

}  // namespace RacerUI
