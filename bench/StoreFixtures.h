#pragma once
// Stores the benchmarks run over, made outside every timed loop: the shipped catalogue,
// a silent logger, the application's own store environment (the Qt event loop runs the
// store's timers and posted work), and a racer with thousands of answered problems.
//
// A store that takes thousands of commands to make is made once per run in memory
// (/dev/shm when there is one: on a synced disk the same setup takes minutes), closed,
// and its folder copied to where the benchmark measures; the copy holds the same bytes.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// The rule headers come before Qt's: its keyword macro `slots` would rewrite a member name.
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/SystemLog.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"

#include <QCoreApplication>

#include "BenchFolder.h"
#include "RacerUI/AppServices/QtStoreEnvironment.h"

namespace RacerBench {

struct SilentSystemLog final : OrreryCore::SystemLog {
    void write(OrreryCore::LogLevel, std::string_view, std::string_view, std::string_view) override {}
};

// The running application (a window benchmark's own), else a core one made once.
inline QCoreApplication& application() {
    if (QCoreApplication* running = QCoreApplication::instance()) return *running;
    static int argc = 1;
    static char name[] = "racer_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

inline const RavuzUzov::GameContent& shippedContent() {
    static const RavuzUzov::GameContent content = [] {
        const RavuzUzov::ResourceBundle bundle(std::string(RACER_SOURCE_DIR) +
                                               "/RavuzUzov/Resources/VazidUdo_RavuzUzov.bundle");
        return RavuzUzov::loadBundledContent(2, bundle);
    }();
    return content;
}

inline RacerStorage::CloudScope localScope() {
    return RacerStorage::CloudScope{RacerStorage::RacerStore::kerbContainer, "local-device-v1", "LocalProfiles-v1"};
}

// Opens (or makes) the store in `folder` as the application does, with a silent logger.
inline std::unique_ptr<RacerStorage::RacerStore> openStore(const std::filesystem::path& folder,
                                                           RacerUI::QtStoreEnvironment& environment) {
    application();
    RacerStorage::RacerStoreOptions options;
    options.logger.emplace(RacerStorage::RacerStore::loggerName, "bench", nullptr, std::make_shared<SilentSystemLog>());
    return std::make_unique<RacerStorage::RacerStore>(folder, localScope(), "device-1", shippedContent(),
                                                      environment.environment(), std::move(options));
}

// Closes the store, lets the archive pass it started end, and runs what it posted.
inline void closeStore(std::unique_ptr<RacerStorage::RacerStore>& store) {
    if (!store) return;
    store->close();
    RacerStorage::RacerStore::backupQueue().sync([] {});
    QCoreApplication::processEvents();
    store.reset();
}

// Where stores are made before they are copied: memory when the machine has it.
inline std::string buildFolderBase() { return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : ""; }

// Copies every file of a closed store folder into `destination` (made when missing).
inline void copyStoreFolder(const std::filesystem::path& from, const std::filesystem::path& destination) {
    std::filesystem::create_directories(destination);
    std::filesystem::copy(from, destination,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// A racer's next problem asked for and answered right through the session, `count` times.
inline void answerProblems(RacerStorage::RacerProfileSession& session, const RavuzUzov::Uuid& racer, int count,
                           const RavuzUzov::PracticeSelection& selection) {
    using RacerStorage::ProfileCommand;
    auto& random = OrreryCore::SecureRandomSource::shared();
    for (int i = 0; i < count; ++i) {
        session.performPractice(racer, RavuzUzov::Uuid::v4(random), ProfileCommand::NextProblem{selection});
        const auto state = session.profileState(racer);
        const auto& problem = state.problems.at(*state.currentProblemID);
        session.performPractice(racer, RavuzUzov::Uuid::v4(random),
                                ProfileCommand::SubmitAnswer{problem.id(), problem.fact().answer()});
        if (i % 256 == 0) QCoreApplication::processEvents();
    }
}

// A store folder at `destination` whose one racer has answered `answered` problems through
// the session, each asked for first, and has a problem waiting; returns the racer's id.
inline RavuzUzov::Uuid makePracticeStore(const std::filesystem::path& destination, int answered) {
    const BenchFolder building("racer-bench-build", buildFolderBase());
    RacerUI::QtStoreEnvironment environment;
    auto store = openStore(building.path() / "main", environment);
    RacerStorage::AdultAccessController access;
    RacerStorage::RacerProfileSession session(*store, access);
    const auto grant = access.grant(RacerStorage::AdultScope::app());
    const auto racer =
        session.createProfile(RacerStorage::ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine), 7, grant)
            .id;
    session.selectProfile(racer);
    const auto selection = RavuzUzov::PracticeSelection::allCases().front();
    answerProblems(session, racer, answered, selection);
    session.performPractice(racer, RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()),
                            RacerStorage::ProfileCommand::NextProblem{selection});
    closeStore(store);
    copyStoreFolder(building.path() / "main", destination);
    return racer;
}

}  // namespace RacerBench
