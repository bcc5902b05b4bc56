// Runs an event loop that ends only when a termination signal quits it; the will-terminate
// action says so on standard output. Given a folder, it holds a store open there until then
// and closes it in that action.
// The store's headers come before Qt's, whose "slots" keyword they use as a name.
#include "RacerStorage/Store/RacerStore.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

#include "RacerUI/AppServices/QtStoreEnvironment.h"
#include "RacerUI/AppServices/TerminationObserver.h"
#include "RavuzUzov/Catalogue/CatalogueLoader.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    RacerUI::QtStoreEnvironment environment;
    std::unique_ptr<RacerStorage::RacerStore> store;
    if (argc > 1) {
        store = std::make_unique<RacerStorage::RacerStore>(
            argv[1], RacerStorage::CloudScope{RacerStorage::RacerStore::kerbContainer, "local-device-v1", "LocalProfiles-v1"},
            "probe|Linux", RavuzUzov::loadCurrentContent(), environment.environment());
    }
    QObject owner;
    RacerUI::observeWillTerminate(&owner, [&store] {
        if (store) {
            store->close();
            std::fputs("store closed\n", stdout);
        }
        std::fputs("shut down\n", stdout);
        std::fflush(stdout);
    });
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    const int code = application.exec();
    RacerStorage::RacerStore::backupQueue().sync([] {});
    return code;
}
