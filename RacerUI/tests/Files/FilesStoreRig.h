#pragma once
// A shell model over a real store and the real sync controller in a temporary folder, sync off,
// on a clock the test moves: one computer of a family. Two rigs are two computers.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Sync/RacerSyncController.h"
#include "RacerStorage/TestSupport/FakeSyncController.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/tests/Shell/ShellTestSupport.h"

#include <memory>
#include <string>

#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/tests/TestFolder.h"

namespace RacerUI::FilesTests {

struct StoreRig {
    RacerStorage::FakeSyncSupport::Environment environment;
    OrreryCore::Testing::TestFolder folder;
    ShellTests::RecordedModel recorded;
    RacerShellModel& model = *recorded.model;
    std::shared_ptr<RacerStorage::RacerSyncController> controller;
    std::shared_ptr<RacerStorage::RacerProfileSession> session;

    explicit StoreRig(RavuzUzov::RacerTheme theme = RavuzUzov::RacerTheme::street, const std::string& device = "Linux")
        : recorded(theme) {
        controller = std::make_shared<RacerStorage::RacerSyncController>(
            RacerStorage::RacerCloudHome{folder.path(), theme == RavuzUzov::RacerTheme::street ? RacerStorage::RacerStore::kerbContainer : RacerStorage::RacerStore::orbitContainer,
                                         std::string(RacerStorage::RacerCloudHome::localZoneName)},
            RacerStorage::RacerDeviceIdentity(std::nullopt, device), nullptr, std::nullopt,
            RacerStorage::StoreEnvironment{environment.clock, environment.uptime, environment.executor, environment.timers},
            nullptr, RacerStorage::RacerSyncTiming{}, RacerStorage::RacerStoreOptions{}, &model.access());
        controller->openCurrentAccount();
        // As the shell's start-up wires it: a grown-up's change reloads the racers.
        controller->onRemoteChange = [this] { model.remoteChanged(); };
        session = std::make_shared<RacerStorage::RacerProfileSession>(*controller->store(), model.access());
        model.setStore(controller->store());
        model.setSession(session);
        model.setSync(controller);
        model.setLoadState(RacerShellModel::LoadState::ready());
        model.loadDurableState();
    }
    ~StoreRig() {
        controller->onRemoteChange = nullptr;
        model.setSync(nullptr);
        model.setSession(nullptr);
        controller->closeNow();
        controller->store()->close();
    }

    RacerStorage::RacerStore& store() const { return *controller->store(); }
    RacerStorage::AdultGrant appGrant() { return model.access().grant(RacerStorage::AdultScope::app()); }
    RavuzUzov::Uuid addRacer(const std::string& name) {
        const auto id = session
                            ->createProfile(RacerStorage::ProfileSettings(name, "avatar-1", RavuzUzov::AgeBand::sevenToNine),
                                            7, appGrant())
                            .id;
        model.loadDurableState();
        return id;
    }
    // One change to a racer, a minute after the last.
    void play(const RavuzUzov::Uuid& racer, const std::string& name) {
        environment.clock.advance(60);
        RacerStorage::ProfileSettings settings = store().liveState(racer).settings;
        settings.name = name;
        store().perform(racer, RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()),
                        RacerStorage::ProfileCommand(RacerStorage::ProfileCommand::UpdateSettings{settings}));
        model.loadDurableState();
    }
    // The racer's file as this computer sends it.
    std::string fileOf(const RavuzUzov::Uuid& racer) {
        return RacerStorage::encodeProfileFile(controller->racerFile(
            racer, model.theme() == RavuzUzov::RacerTheme::street ? "street" : "space", appGrant()));
    }
};

}  // namespace RacerUI::FilesTests
