#pragma once
// A racer waiting for a grown-up's choice, in a real store: a sync controller over a profiles
// root (sync off, a fixed clock, timers that never fire) whose one racer has competing saves,
// one made on each computer named, played in that order from the latest. For the screens'
// tests and pictures, which read them as the game does. Header only, like the fake controller:
// only what links Qt uses it.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RacerStorage/Cloud/RacerDeviceIdentity.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreKeys.h"
#include "RacerStorage/TestSupport/FakeSyncController.h"

namespace RacerStorage {

class CompetingSaves : private FakeSyncSupport::Environment {
public:
    // Where a save was made: this computer, or another install with its label ("Linux",
    // "iPhone", "Mac" …).
    struct Device {
        std::string label;
        bool thisComputer = false;
    };

    // Opens a store in `profilesRoot` (made when missing) and gives the racer `name` one save
    // per device, the first the latest played. Throws what the store throws.
    CompetingSaves(const std::filesystem::path& profilesRoot, const std::vector<Device>& devices,
                   const std::string& name = "Mia");
    ~CompetingSaves();
    CompetingSaves(const CompetingSaves&) = delete;
    CompetingSaves& operator=(const CompetingSaves&) = delete;

    const std::shared_ptr<RacerSyncController>& controller() const { return controller_; }
    // The racer as its head reads.
    ProfileState racer() const;

private:
    std::shared_ptr<RacerSyncController> controller_;
    RavuzUzov::Uuid racer_;
};

namespace CompetingSavesSupport {

inline RavuzUzov::Uuid numbered(std::uint64_t n) {
    std::array<std::uint8_t, 16> bytes{};
    for (int i = 0; i < 8; ++i) bytes[15 - i] = static_cast<std::uint8_t>(n >> (8 * i));
    bytes[0] = 0xC0;
    return RavuzUzov::Uuid(bytes);
}

}  // namespace CompetingSavesSupport

inline CompetingSaves::CompetingSaves(const std::filesystem::path& profilesRoot, const std::vector<Device>& devices,
                                      const std::string& name)
    : racer_(CompetingSavesSupport::numbered(1)) {
    std::filesystem::create_directories(profilesRoot);
    const RacerDeviceIdentity thisComputer(CompetingSavesSupport::numbered(2), RacerDeviceIdentity::linuxLabel);
    controller_ = std::make_shared<RacerSyncController>(
        RacerCloudHome{profilesRoot, RacerStore::kerbContainer, std::string(RacerCloudHome::localZoneName)},
        thisComputer, nullptr, std::nullopt, StoreEnvironment{clock, uptime, executor, timers}, nullptr);
    RacerStore& store = *controller_->openCurrentAccount();
    ProfileSettings settings(name, "avatar-1", RavuzUzov::AgeBand::sevenToNine);
    const ProfileState first = store.createProfile(racer_, settings, 42);
    const RavuzUzov::Uuid base = store.index().heads.at(racer_).revisionID;

    std::vector<RavuzUzov::Uuid> saves;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        ProfileState state = first;
        state.updatedAt = Timestamp{800'000'900.0 - static_cast<double>(i)};
        ProfileRevision revision = store.makeRevision(state, {base}, CompetingSavesSupport::numbered(0x100 + i));
        revision.deviceID =
            devices[i].thisComputer
                ? thisComputer.deviceText()
                : RacerDeviceIdentity(CompetingSavesSupport::numbered(0x200 + i), devices[i].label).deviceText();
        auto transaction = store.transaction();
        store.insertRevision(revision, false, transaction);
        store.commit(transaction);
        saves.push_back(revision.id);
    }
    if (!saves.empty()) {
        auto transaction = store.transaction();
        const std::string head = StorageCodec::encodeValue(StoredHead{saves.front(), saves, std::nullopt});
        transaction.write(StoreKeys::key(StoreKeys::head, racer_), StoreTransaction::Bytes(head.begin(), head.end()));
        store.commit(transaction);
    }
    controller_->refreshProfileStatuses();
}

inline CompetingSaves::~CompetingSaves() {
    controller_->closeNow();
    if (controller_->store()) controller_->store()->close();
}

inline ProfileState CompetingSaves::racer() const { return controller_->store()->liveState(racer_); }

}  // namespace RacerStorage
