#pragma once
// A racer with competing saves, for the sync screens' window tests: made here through the real
// profile session, its first save on the server, played here once, while another computer
// ("Attic") played on from that first save and its save arrived as the server hands it over,
// so neither save descends from the other.
//
// Include it after the profile state's headers, as GameWindow.h asks.

#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/tests/Support/GameWindow.h"

namespace RacerUI::TestSupport {

inline RavuzUzov::Uuid racerWithCompetingSaves(RacerShellModel& model, const char* name) {
    auto& session = *model.session();
    auto& store = *model.store();
    const auto grant = model.access().grant(RacerStorage::AdultScope::app());
    const RavuzUzov::Uuid racer =
        session.createProfile(RacerStorage::ProfileSettings(name, "avatar-2", RavuzUzov::AgeBand::sevenToNine), 7, grant)
            .id;
    model.access().revokeAll();
    const RavuzUzov::Uuid first = store.index().heads.at(racer).revisionID;
    store.recordSentChanges({first});
    store.applyFetchedRevisions({}, {RacerStorage::CloudHead{racer, first, {}}}, {});
    // Played here.
    const auto selection = *session.profileState(racer).settings.allowedSelections.begin();
    session.performPractice(racer, commandID(1), RacerStorage::ProfileCommand::NextProblem{selection});
    // Played on the attic computer from the first save.
    RacerStorage::ProfileState elsewhere = store.decodeState(racer, first);
    elsewhere.updatedAt = elsewhere.updatedAt.advanced(60);
    auto revision = store.makeRevision(elsewhere, {first}, commandID(900));
    revision.deviceID = "3F2504E0-4F89-11D3-9A0C-0305E82C3301|Attic";
    store.applyFetchedRevisions({revision}, {RacerStorage::CloudHead{racer, revision.id, {}}}, {});
    model.sync()->refreshProfileStatuses();
    model.loadDurableState();
    settle();
    return racer;
}

}  // namespace RacerUI::TestSupport
