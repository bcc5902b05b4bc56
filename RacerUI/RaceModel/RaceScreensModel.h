#pragma once
// What the race screens show and where their actions go: the next showdown, the captured
// race, the readiness, the busy flag and note of the race commands, the result on show and
// the current racer beside it, read from the race flow and its host at the moment they are
// asked. The presenters of the preview, the result and their heroes hold one and read it
// again whenever it changes; nothing fills them from outside.
//
// The shell model owns one for its life and sends `changed` whenever anything these reads
// come from may have changed. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "RacerUI/RaceModel/ResultSeasonStart.h"
#include "RavuzUzov/Catalogue/CosmeticDefinition.h"
#include "RacerUI/Kit/LevelUpEvent.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace RacerStorage {
struct ProfileState;
}

namespace RacerUI {

// Named only: their headers pull in catalogue and profile types whose member names Qt's
// keyword macros would rewrite in files that include Qt first (the QML type registrations do).
class RaceFlowHost;
class RacerRaceFlow;
struct RaceResultPresentation;
struct ShowdownPreview;

class RaceScreensModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell model owns the race screens' model.")
    // A captured race of the current racer waits to be watched (the race route's waiting screen).
    Q_PROPERTY(bool hasCapturedRace READ hasCapturedRace NOTIFY changed)

public:
    // The host and the flow outlive the model.
    RaceScreensModel(RaceFlowHost& host, RacerRaceFlow& flow, QObject* parent = nullptr);

    RaceFlowHost& host() const { return host_; }
    RacerRaceFlow& flow() const { return flow_; }

    // --- Reads ------------------------------------------------------------------------------
    // The edition's raw value ("street", "space").
    QString themeText() const;
    // Null without a current racer.
    const RacerStorage::ProfileState* currentProfile() const;
    std::optional<ShowdownPreview> nextShowdownPreview() const;
    std::int64_t showdownsPerSeason() const;
    std::string vehicleName(const std::string& vehicleID) const;
    // The vehicle's RacerRendering::RaceVehicleLook, for its picture.
    QVariant vehicleLook(const std::string& vehicleID) const;
    // The current racer's win celebration cosmetic when its style names a celebration.
    std::optional<RavuzUzov::CosmeticDefinition> celebrationCosmetic() const;
    // The edition's name of an item, or its ID without a catalogue entry.
    std::string itemName(const std::string& itemID) const;
    std::int64_t starterPriceUnits() const;
    // The Turbo advice for the preview's vehicle and the strengths its showdown hint names; ""
    // for none.
    QString turboHint(const ShowdownPreview& preview) const;
    bool hasCapturedRace() const;
    // Whether the preview shows the race items' section.
    bool showsPreviewItems() const;
    // The readiness raw value ("ready", "savedRace", …).
    QString readinessText() const;
    bool isBusy() const;
    // "", "saveFailed" or "settleFailed".
    QString raceNoteText() const;
    bool settleFailed() const;
    // The shell's error sentence, "" for none.
    QString errorText() const;
    // The result of a result presentation, else null.
    const RaceResultPresentation* presentedResult() const;
    // The result's one-shot collection events: roll-ups, a season start.
    bool hasRollups() const;
    bool hasSeasonStart() const;
    std::optional<ResultSeasonStart> resultSeasonStart() const;
    // The current racer's head-to-head record line; none without a racer or before the first
    // settled race.
    std::optional<std::string> recordText() const;
    // The level-up moment waiting to be shown, of whichever race and racer.
    std::optional<LevelUpEvent> levelUp() const;

    // --- Actions ----------------------------------------------------------------------------
    // Opens the current racer's captured race for playback.
    Q_INVOKABLE void openActiveRace();
    // The rival's challenge when the preview appears.
    Q_INVOKABLE void playShowdownChallenge();

signals:
    // Anything read above may have changed; the shell sends it.
    void changed();

private:
    RaceFlowHost& host_;
    RacerRaceFlow& flow_;
};

}  // namespace RacerUI
