#pragma once
// A shell model over a copy of a store whose racer has just reached the pit stop (prepared
// once, through the real profile session, on a catalogue that opens it at the first win), with commits that can fail on purpose and a
// path for item purchases that can close the store before the model reloads.

#include <deque>
#include <map>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <QLocale>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Session/SessionError.h"
#include "RacerStorage/TestSupport/StoreFaults.h"
#include "RacerStorage/tests/Store/RacerStoreTestSupport.h"
#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/tests/Shell/ShellTestSupport.h"
#include "RacerUI/tests/Support/RacerPreparer.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"

namespace RacerUI::ItemTests {

using RacerStorage::MutationReceipt;
using RacerStorage::ProfileCommand;
using RavuzUzov::Uuid;

// The shipped catalogue with the pit stop open from the first showdown win, so the racer
// takes items into showdowns it can still win (or tie).
inline const RavuzUzov::GameContent& itemsContent() {
    static const auto content = [] {
        auto shipped = RavuzUzov::loadCurrentContent();
        shipped.depth->itemRules.opensAtCompletedWins = 1;
        return shipped;
    }();
    return content;
}

inline std::unique_ptr<RacerStorage::RacerStore> openStore(RacerStorage::StoreTests::StoreHarness& harness,
                                                           const std::filesystem::path& folder) {
    return std::make_unique<RacerStorage::RacerStore>(folder, RacerStorage::StoreTests::localTestScope(), "device-1",
                                                      itemsContent(), harness.environment(), harness.options());
}

// 500 coins: any small basket, not nine bubble blasters.
inline constexpr std::int64_t preparedUnits = 500 * 16;

// A store folder, made once for each number of wins: one racer with those wins (the pit
// stop's unless told), 500 coins and a full meter.
struct PreparedStore {
    OrreryCore::Testing::TestFolder folder;
    Uuid racer;

    explicit PreparedStore(std::optional<std::int64_t> wins) {
        RacerStorage::StoreTests::StoreHarness harness;
        auto store = openStore(harness, folder.path() / "main");
        RacerStorage::AdultAccessController access;
        RacerStorage::RacerProfileSession session(*store, access);
        TestSupport::RacerPreparer preparer(session, itemsContent());
        racer = preparer.createPrepared(access, {wins, preparedUnits, true});
        store->close();
        harness.finishPasses();
    }
};

inline const PreparedStore& preparedStore(std::optional<std::int64_t> wins = std::nullopt) {
    static std::map<std::optional<std::int64_t>, std::unique_ptr<PreparedStore>> made;
    auto& slot = made[wins];
    if (!slot) slot = std::make_unique<PreparedStore>(wins);
    return *slot;
}

// Item purchases through the real session, each taking the next step of a script: whether
// the store applies the command, the error the session then reports, and whether the store
// closes before the answer (so the model's reload fails).
struct ScriptedItemCommands final : ProfileCommandPath {
    struct Step {
        bool applies = true;
        std::exception_ptr error;
        bool closesStore = false;
    };

    RacerStorage::RacerProfileSession* session = nullptr;
    std::deque<Step> script;
    std::vector<Uuid> sent;

    MutationReceipt performGarage(const ProfileCommand& command, const Uuid& profileID,
                                  const Uuid& commandID) override {
        sent.push_back(commandID);
        Step step;
        if (!script.empty()) {
            step = script.front();
            script.pop_front();
        }
        std::optional<MutationReceipt> receipt;
        if (step.applies) receipt = session->performGarage(profileID, commandID, command);
        if (step.closesStore) session->store().close();
        if (step.error) throw RacerStorage::SessionError::from(step.error);
        if (!receipt) throw std::logic_error("a script step neither applies nor fails");
        return *receipt;
    }
};

struct ItemsRig {
    RacerStorage::StoreTests::StoreHarness harness;
    OrreryCore::Testing::TestFolder folder;
    ShellTests::RecordedModel recorded;
    RacerShellModel& model = *recorded.model;
    ItemsModel& items = model.items();
    std::shared_ptr<RacerStorage::RacerStore> store;
    std::shared_ptr<RacerStorage::RacerProfileSession> session;
    RacerStorage::StoreFaults faults;
    ScriptedItemCommands commands;
    Uuid mia;

    explicit ItemsRig(std::optional<std::int64_t> wins = std::nullopt) : mia(preparedStore(wins).racer) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        std::filesystem::copy(preparedStore(wins).folder.path() / "main", folder.path() / "main",
                              std::filesystem::copy_options::recursive);
        model.setContent(itemsContent());
        open();
        items.itemCommands = &commands;
    }
    ~ItemsRig() {
        items.itemCommands = nullptr;
        model.setSession(nullptr);
        store->commitHook().observer = nullptr;
        store->close();
        harness.finishPasses();
    }

    // Opens the store (again) and reads the racers from it.
    void open() {
        if (store) store->commitHook().observer = nullptr;
        store = openStore(harness, folder.path() / "main");
        store->commitHook().observer = &faults;
        session = std::make_shared<RacerStorage::RacerProfileSession>(*store, model.access());
        commands.session = session.get();
        model.setStore(store);
        model.setSession(session);
        model.setLoadState(RacerShellModel::LoadState::ready());
        model.loadDurableState();
    }

    RacerStorage::ProfileState stored() { return session->profileState(mia); }
    std::int64_t storedUnits() { return stored().economy.availablePointsUnits; }
    std::vector<std::string> cues() const {
        std::vector<std::string> out;
        for (const auto& call : recorded.audio->calls) {
            if (call.starts_with("playCue ")) out.push_back(call.substr(8));
        }
        return out;
    }
};

}  // namespace RacerUI::ItemTests
