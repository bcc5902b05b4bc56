// The desktop portal's email over a private session bus that the fixture starts and stops: a
// recording Email portal of the test's own answers on it, so the one call, its attached
// descriptor and its subject are seen as the portal sees them; without the interface the send
// page offers no share button, and a portal that fails leaves the page's error.
#include "FakeFilesHost.h"
#include "PrivateEmailPortal.h"


#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "RacerUI/Files/EmailPortal.h"
#include "RacerUI/Files/SendPagePresenter.h"

namespace RacerUI {
namespace {

using FilesTests::FakeFilesHost;
using FilesTests::PrivateBus;
using FilesTests::RecordingEmailPortal;
using TestBuilders::racer;
using TestBuilders::uuid;

void waitFor(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class EmailPortalTest : public ::testing::Test {
protected:
    void SetUp() override {
        qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
        ASSERT_FALSE(bus.address().isEmpty()) << "the private bus did not start";
    }
    // The recording portal on the bus, under the portal's name.
    void offerPortal() {
        portalConnection = bus.connect(QStringLiteral("portal"));
        portal = std::make_unique<RecordingEmailPortal>(portalConnection);
        ASSERT_TRUE(portalConnection.registerService(QString::fromUtf8(EmailPortal::service)));
        ASSERT_TRUE(portalConnection.registerObject(QString::fromUtf8(EmailPortal::path), portal.get(),
                                                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    }

    PrivateBus bus;
    QDBusConnection portalConnection{QStringLiteral("none")};
    std::unique_ptr<RecordingEmailPortal> portal;
};

TEST_F(EmailPortalTest, TheFileGoesToThePortalAsItsDescriptorWithItsNameAsTheSubject) {
    offerPortal();
    FakeFilesHost host;
    host.racers = {racer(1, "Mia")};
    host.exportFile = [&](const RavuzUzov::Uuid&, const RacerStorage::AdultGrant&) {
        return RacerStorage::makeProfileFile("street", host.racers[0]);
    };
    FilesModel model(host);
    SendPagePresenter page;
    int begun = 0, ended = 0, shareEnded = 0;
    QObject::connect(&page, &SendPagePresenter::shareEnded, [&] { ++shareEnded; });
    page.bind(&model, RacerStorage::AdultGrant{uuid(70)}, {[&] { ++begun; }, [&] { ++ended; }},
              bus.connect(QStringLiteral("game")));
    EXPECT_FALSE(page.canShare());  // until the bus answers
    waitFor([&] { return page.canShare(); });
    ASSERT_TRUE(page.canShare());

    page.share(0);
    EXPECT_EQ(begun, 1);  // the window keeps the visit while the mail app has the focus
    waitFor([&] { return shareEnded > 0; });
    EXPECT_EQ(ended, 1);
    ASSERT_EQ(portal->requests.size(), 1u);
    EXPECT_EQ(portal->requests[0].subject, "Mia.kerbdash");
    EXPECT_EQ(portal->requests[0].descriptors, 1);
    EXPECT_EQ(portal->requests[0].attached.toStdString(),
              RacerStorage::encodeProfileFile(RacerStorage::makeProfileFile("street", host.racers[0])));
    EXPECT_FALSE(host.error);

    // A portal that fails (its response 2): the page says so.
    portal->response = 2;
    page.share(0);
    waitFor([&] { return shareEnded > 1; });
    EXPECT_EQ(portal->requests.size(), 2u);
    EXPECT_EQ(host.error, "No email app could take the racer file. Use Save as a file… instead.");
    EXPECT_EQ(ended, 2);

    // Cancelled in the mail app: nothing to say.
    host.error.reset();
    portal->response = 1;
    page.share(0);
    waitFor([&] { return shareEnded > 2; });
    EXPECT_FALSE(host.error);
}

TEST_F(EmailPortalTest, WithoutTheInterfaceThereIsNoShareButtonAndAComposeFails) {
    EmailPortal client(bus.connect(QStringLiteral("client")));
    client.checkAvailable();
    waitFor([&] { return client.answered(); });
    ASSERT_TRUE(client.answered());
    EXPECT_FALSE(client.available());

    std::optional<EmailPortal::Outcome> outcome;
    QTemporaryDir folder;
    QFile file(folder.filePath("Mia.kerbdash"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{}");
    file.close();
    client.compose(file.fileName().toStdString(), QStringLiteral("Mia.kerbdash"),
                   [&](EmailPortal::Outcome answer) { outcome = answer; });
    waitFor([&] { return outcome.has_value(); });
    EXPECT_EQ(outcome, EmailPortal::Outcome::failed);
}

}  // namespace
}  // namespace RacerUI

