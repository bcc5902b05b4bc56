#pragma once
// What the transport's benchmarks share: a store for one family member of the sync test
// server, its transport, the main thread's longest stall measured by a 1 ms timer, and a
// wait that lets the event loop run until something holds.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

#include "RacerStorage/CloudTransport/CloudProfileSync.h"
#include "RacerStorage/TestSupport/CloudTestServer.h"
#include "StoreFixtures.h"

namespace RacerBench {

// The longest gap between two ticks of a 1 ms timer while it runs: how long the main thread
// was kept from its events at worst (the 1 ms period not counted).
class StallMonitor {
public:
    StallMonitor() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const double gap = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
            clock_.restart();
            worst_ = std::max(worst_, gap - 1.0);
        });
    }
    void start() {
        worst_ = 0;
        clock_.start();
        timer_.start();
    }
    double stop() {
        timer_.stop();
        return worst_;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    double worst_ = 0;
};

// Runs the event loop until `done` holds or `limit` passes; whether it held.
inline bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limit.count()) return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// A family member of the test server: the account, and the scope of its stores.
struct CloudMember {
    QString user;
    QString password;
    std::shared_ptr<RacerStorage::CloudDatabase> database;

    CloudMember(RacerStorage::Testing::CloudTestServer& server, const QString& name)
        : user(name), password(QStringLiteral("pw-") + name) {
        server.addUser(user, password);
        database = std::make_shared<RacerStorage::CloudDatabase>(server.account(user, password));
    }
    RacerStorage::CloudScope scope() const {
        const std::string container = RacerStorage::RacerStore::kerbContainer;
        return {container, RacerStorage::accountKey(container, database->userRecordName(user)), "RacerProfiles-v1"};
    }
    std::shared_ptr<RacerStorage::CloudProfileSync> transport(std::shared_ptr<RacerStorage::RacerStore> store,
                                                              bool automatic) const {
        const auto through = database;
        return std::make_shared<RacerStorage::CloudProfileSync>(std::move(store), automatic,
                                                                [through](const std::string&) { return through; });
    }
};

// Opens (or makes) a store of the member's scope in `folder`, with a silent logger.
inline std::shared_ptr<RacerStorage::RacerStore> openCloudStore(const std::filesystem::path& folder,
                                                                const RacerStorage::CloudScope& scope,
                                                                const std::string& device,
                                                                RacerUI::QtStoreEnvironment& environment) {
    application();
    RacerStorage::RacerStoreOptions options;
    options.logger.emplace(RacerStorage::RacerStore::loggerName, "bench", nullptr, std::make_shared<SilentSystemLog>());
    return std::make_shared<RacerStorage::RacerStore>(folder, scope, device, shippedContent(), environment.environment(),
                                                      std::move(options));
}

}  // namespace RacerBench
