/*
 * Gathers the fixed inputs of a race scene, either from a timeline or from constants for a
 * preview. Both routes end in the one constructor, which settles each body against its vehicle ID,
 * so the two agree once it returns. The art queries then apply the same precedence: a kept ID
 * decides, and the body's name is used only without one.
 */
#include "RacerRendering/RacePresentation/RaceSceneSetup.h"

#include "RacerRendering/RacePresentation/RacePresentationTimeline.h"
#include "RacerRendering/RacePresentation/VehicleArtIdentity.h"

namespace RacerRendering {

namespace {

std::string artIDOf(const std::optional<std::string>& vehicleID, RacerVehicleBody body) {
    return vehicleID ? VehicleArtIdentity::artVehicleID(*vehicleID) : std::string(racerVehicleBodyText(body));
}

// An empty result does two jobs: the constructor then keeps the body it was passed, and artIDOf
// falls back on that body's name.
std::optional<std::string> ownArtID(const std::string& vehicleID) {
    if (!VehicleArtIdentity::hasOwnArt(vehicleID)) return std::nullopt;
    return vehicleID;
}

}  // namespace

// Members are initialised in declaration order, so both bodies read the ID parameters before these
// are moved into the ID fields. Declaring the IDs ahead of the bodies would make the bodies read
// moved-from strings.
RaceSceneSetup::RaceSceneSetup(RavuzUzov::RacerTheme theme, RavuzUzov::CourseStyle style, RacerVehicleBody rivalBody,
                               RaceTrack track, std::uint64_t scatterSeed, RacerVehicleBody playerBody,
                               std::optional<std::string> playerVehicleID, std::optional<std::string> rivalVehicleID,
                               RaceCameraMode camera, RaceLook look)
    : theme(theme),
      style(style),
      rivalBody(rivalVehicleID ? racerVehicleBody(*rivalVehicleID) : rivalBody),
      track(std::move(track)),
      scatterSeed(scatterSeed),
      playerBody(playerVehicleID ? racerVehicleBody(*playerVehicleID) : playerBody),
      playerVehicleID(std::move(playerVehicleID)),
      rivalVehicleID(std::move(rivalVehicleID)),
      camera(camera),
      look(look),
      playerLook(RaceVehicleLook::standard()) {}

RaceSceneSetup RaceSceneSetup::forRace(RavuzUzov::RacerTheme theme, const RacePresentationTimeline& timeline,
                                       std::optional<RavuzUzov::CourseStyle> style,
                                       std::optional<RacerVehicleBody> rivalBody,
                                       std::optional<RacerVehicleBody> playerBody, RaceCameraMode camera,
                                       RaceLook look) {
    // The argument of value_or is evaluated in any case, so the course ID is looked up even when a
    // style was given.
    const auto courseStyle =
        style.value_or(RavuzUzov::courseStyleForCourseID(timeline.track.courseID).value_or(RavuzUzov::CourseStyle::mixed));
    // The constructor gives a kept ID's own body precedence over the one passed.
    return RaceSceneSetup(theme, courseStyle, rivalBody.value_or(racerVehicleBody(timeline.rivalVehicleID)),
                          timeline.track, timeline.sceneSeed(),
                          playerBody.value_or(racerVehicleBody(timeline.playerVehicleID)),
                          ownArtID(timeline.playerVehicleID), ownArtID(timeline.rivalVehicleID), camera, look);
}

RaceSceneSetup RaceSceneSetup::preview(RavuzUzov::RacerTheme theme) { return preview(theme, currentRaceCameraMode()); }

RaceSceneSetup RaceSceneSetup::preview(RavuzUzov::RacerTheme theme, RaceCameraMode camera) {
    // Without vehicle IDs both art IDs are the balanced body's name, and the constant seed gives
    // each preview the same scatter seed.
    return RaceSceneSetup(theme, RavuzUzov::CourseStyle::mixed, RacerVehicleBody::balanced, RaceTrack::prototype(),
                          previewScatterSeed, RacerVehicleBody::balanced, std::nullopt, std::nullopt, camera,
                          RaceLook::day);
}

std::string RaceSceneSetup::playerArtID() const { return artIDOf(playerVehicleID, playerBody); }
std::string RaceSceneSetup::rivalArtID() const { return artIDOf(rivalVehicleID, rivalBody); }

}  // namespace RacerRendering
