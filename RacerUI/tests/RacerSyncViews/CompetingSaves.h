#pragma once
// A racer with competing saves, for the sync screens' window tests: its first save on the
// server, played here once, while another computer ("Attic") played on from that first save and
// its save arrived as the server hands it over, so neither save descends from the other. Made
// through the real profile session, in the running game or in its store before the game opens.
//
// Include it after the profile state's headers, as GameWindow.h asks.

#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/tests/Support/GameWindow.h"

namespace RacerUI::TestSupport {

// A new racer named `name`, made with `grant` and played on both computers. Each racer in one
// store needs its own `commands`: its command IDs are numbered from there.
inline RavuzUzov::Uuid playedOnTwoComputers(RacerStorage::RacerProfileSession& session, RacerStorage::RacerStore& store,
                                            const RacerStorage::AdultGrant& grant, const char* name,
                                            int commands = 0) {
    const RavuzUzov::Uuid racer =
        session.createProfile(RacerStorage::ProfileSettings(name, "avatar-2", RavuzUzov::AgeBand::sevenToNine), 7, grant)
            .id;
    const RavuzUzov::Uuid first = store.index().heads.at(racer).revisionID;
    store.recordSentChanges({first});
    store.applyFetchedRevisions({}, {RacerStorage::CloudHead{racer, first, {}}}, {});
    // Played here.
    const auto selection = *session.profileState(racer).settings.allowedSelections.begin();
    session.performPractice(racer, commandID(commands + 1), RacerStorage::ProfileCommand::NextProblem{selection});
    // Played on the attic computer from the first save.
    RacerStorage::ProfileState elsewhere = store.decodeState(racer, first);
    elsewhere.updatedAt = elsewhere.updatedAt.advanced(60);
    auto revision = store.makeRevision(elsewhere, {first}, commandID(commands + 900));
    revision.deviceID = "3F2504E0-4F89-11D3-9A0C-0305E82C3301|Attic";
    store.applyFetchedRevisions({revision}, {RacerStorage::CloudHead{racer, revision.id, {}}}, {});
    return racer;
}

// The same in the running game: the sync controller looks again and the game reloads.
inline RavuzUzov::Uuid racerWithCompetingSaves(RacerShellModel& model, const char* name) {
    const RavuzUzov::Uuid racer = playedOnTwoComputers(*model.session(), *model.store(),
                                                       model.access().grant(RacerStorage::AdultScope::app()), name);
    model.access().revokeAll();
    model.sync()->refreshProfileStatuses();
    model.loadDurableState();
    settle();
    return racer;
}

}  // namespace RacerUI::TestSupport
