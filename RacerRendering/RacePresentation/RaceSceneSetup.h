#pragma once
// Everything about a race scene that stays fixed while the race plays: edition, course
// style, both bodies and (for pro and legend vehicles) their own art, the track, the
// scenery seed, the camera, the weather look and the player's vehicle look.

#include <cstdint>
#include <optional>
#include <string>

#include "RacerRendering/RacePresentation/RaceCameraMode.h"
#include "RacerRendering/RacePresentation/RaceLook.h"
#include "RacerRendering/RacePresentation/RaceTrack.h"
#include "RacerRendering/RacePresentation/RacerVehicleBody.h"
#include "RacerRendering/RacePresentation/RaceVehicleLook.h"
#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerRendering {

struct RacePresentationTimeline;

struct RaceSceneSetup {
    RavuzUzov::RacerTheme theme = RavuzUzov::RacerTheme::street;
    RavuzUzov::CourseStyle style = RavuzUzov::CourseStyle::mixed;
    RacerVehicleBody rivalBody = RacerVehicleBody::balanced;
    RaceTrack track;
    std::uint64_t scatterSeed = 0;
    RacerVehicleBody playerBody = RacerVehicleBody::balanced;
    std::optional<std::string> playerVehicleID;  // only for a vehicle with art of its own
    std::optional<std::string> rivalVehicleID;
    RaceCameraMode camera = RaceCameraMode::chase;
    RaceLook look = RaceLook::day;
    RaceVehicleLook playerLook;  // set by the caller right after building the setup

    static constexpr std::uint64_t previewScatterSeed = 0x5EED0004;

    // Every field but the player's look, which starts standard. A given vehicle ID sets the
    // body beside it to the ID's own body; the IDs are kept as given.
    RaceSceneSetup(RavuzUzov::RacerTheme theme, RavuzUzov::CourseStyle style, RacerVehicleBody rivalBody,
                   RaceTrack track, std::uint64_t scatterSeed, RacerVehicleBody playerBody,
                   std::optional<std::string> playerVehicleID, std::optional<std::string> rivalVehicleID,
                   RaceCameraMode camera, RaceLook look);

    // The setup of a race. An absent style comes from the course ID (mixed when it names
    // none), an absent body from the vehicle ID; a vehicle with art of its own keeps its ID
    // and always uses that ID's body.
    static RaceSceneSetup forRace(RavuzUzov::RacerTheme theme, const RacePresentationTimeline& timeline,
                                  std::optional<RavuzUzov::CourseStyle> style,
                                  std::optional<RacerVehicleBody> rivalBody,
                                  std::optional<RacerVehicleBody> playerBody, RaceCameraMode camera, RaceLook look);

    // A scene shown without a race: the prototype track, balanced bodies, the stored camera.
    static RaceSceneSetup preview(RavuzUzov::RacerTheme theme);
    // The same with the camera given (the stored preference is read by preview()).
    static RaceSceneSetup preview(RavuzUzov::RacerTheme theme, RaceCameraMode camera);

    // The art of each vehicle: its own art ID when it has one, else its body's name.
    std::string playerArtID() const;
    std::string rivalArtID() const;

    friend bool operator==(const RaceSceneSetup&, const RaceSceneSetup&) = default;
};

}  // namespace RacerRendering
