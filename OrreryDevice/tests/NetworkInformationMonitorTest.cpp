#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "OrreryDevice/NetworkInformationMonitor.h"

namespace {

using namespace OrreryDevice;
using Reachability = QNetworkInformation::Reachability;

TEST(NetworkInformationMonitor, ReachabilityMapsToAUsablePath) {
    const std::vector<std::pair<Reachability, bool>> cases{{Reachability::Unknown, true},
                                                           {Reachability::Disconnected, false},
                                                           {Reachability::Local, true},
                                                           {Reachability::Site, true},
                                                           {Reachability::Online, true}};
    for (const auto& [reachability, usable] : cases) EXPECT_EQ(isUsablePath(reachability), usable) << int(reachability);
}

TEST(NetworkInformationMonitor, TheFirstReportIsQueuedAndAMissingBackendCountsAsOnline) {
    // Whatever backend this computer has (none in a container), a first report comes, from
    // the event loop; here it can only be usable or not, and connectivity starts offline.
    auto connectivity = NetworkInformationMonitor::makeConnectivity();
    int reports = 0;
    QEventLoop loop;
    connectivity->observe([&](bool, bool) {
        ++reports;
        loop.quit();
    });
    EXPECT_EQ(reports, 0);
    QTimer::singleShot(5'000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(reports, 1);
    if (!QNetworkInformation::instance()) {
        EXPECT_TRUE(connectivity->isOnline());
    }
    connectivity->stop();
}

}  // namespace
