#pragma once
// A shell model over a real profile session on a store in a temporary folder.

#include <memory>
#include <string>

#include <QLocale>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/tests/Store/RacerStoreTestSupport.h"
#include "ShellTestSupport.h"

namespace RacerUI::ShellTests {

struct SessionRig {
    RacerStorage::StoreTests::StoreHarness harness;
    OrreryCore::Testing::TestFolder folder;
    RecordedModel recorded;
    RacerShellModel& model = *recorded.model;
    std::shared_ptr<RacerStorage::RacerStore> store;
    std::shared_ptr<RacerStorage::RacerProfileSession> session;

    SessionRig() {
        // Names sort as people expect in an English locale, whatever the machine's.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        store = harness.open(folder.path() / "main");
        session = std::make_shared<RacerStorage::RacerProfileSession>(*store, model.access());
        model.setStore(store);
        model.setSession(session);
        model.setLoadState(RacerShellModel::LoadState::ready());
    }
    ~SessionRig() {
        model.setSession(nullptr);
        store->close();
    }

    RacerStorage::AdultGrant appGrant() { return model.access().grant(RacerStorage::AdultScope::app()); }
    // A racer made straight in the store, not selected.
    RavuzUzov::Uuid addRacer(const std::string& name) {
        return session->createProfile(RacerStorage::ProfileSettings(name, "avatar-1", RavuzUzov::AgeBand::sevenToNine),
                                      7, appGrant())
            .id;
    }
    // Makes `id` the last-used racer and reloads.
    void choose(const std::optional<RavuzUzov::Uuid>& id) {
        session->selectProfile(id);
        model.loadDurableState();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& racer : model.profiles()) out.push_back(racer.settings.name);
        return out;
    }
};

}  // namespace RacerUI::ShellTests
