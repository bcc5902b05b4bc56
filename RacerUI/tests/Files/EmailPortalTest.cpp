// The desktop portal's email over a private session bus that the fixture starts and stops: a
// recording Email portal of the test's own answers on it, so the one call, its attached
// descriptor and its subject are seen as the portal sees them; without the interface the send
// page offers no share button, and a portal that fails leaves the page's error.
#include "FakeFilesHost.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "RacerUI/Files/EmailPortal.h"
#include "RacerUI/Files/SendPagePresenter.h"

namespace RacerUI {
namespace {

using FilesTests::FakeFilesHost;
using TestBuilders::racer;
using TestBuilders::uuid;

// A session bus of the test's own: no service folders, so nothing starts on demand. Its policy
// lets every connection receive as well as send: without the receive rule the bus withholds
// even the answer to a connection's greeting, and Qt then drops the half-made connection
// unclosed, which libdbus answers by ending the process.
class PrivateBus {
public:
    PrivateBus() {
        const QString root = folder_.path();
        QFile config(root + "/bus.conf");
        config.open(QIODevice::WriteOnly);
        config.write(("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                      " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                      "<busconfig><type>session</type><listen>unix:path=" + root + "/bus</listen>"
                      "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                      "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n").toUtf8());
        config.close();
        // The bus goes with the test's process, should the test end without its destructor.
        process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process_.start("dbus-daemon", {"--config-file=" + root + "/bus.conf", "--nofork", "--nopidfile",
                                       "--print-address=1"});
        if (process_.waitForReadyRead(10'000)) address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~PrivateBus() {
        for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
        // Stopped by its process id.
        if (process_.processId() > 0) ::kill(static_cast<pid_t>(process_.processId()), SIGTERM);
        process_.waitForFinished(5'000);
    }
    const QString& address() const { return address_; }
    QDBusConnection connect(const QString& name) {
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
    QString address_;
    QStringList names_;
};

// The portal's Email interface, writing down each request and answering with `response`.
class RecordingEmailPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Email")
    Q_PROPERTY(uint version READ version)

public:
    struct Request {
        QString subject;
        QByteArray attached;  // what the descriptor reads
        int descriptors = 0;
    };

    explicit RecordingEmailPortal(QDBusConnection connection) : connection_(std::move(connection)) {}

    uint version() const { return 3; }
    std::vector<Request> requests;
    uint response = 0;

public slots:
    QDBusObjectPath ComposeEmail(const QString&, const QVariantMap& options, const QDBusMessage& message) {
        Request request;
        request.subject = options.value(QStringLiteral("subject")).toString();
        QList<QDBusUnixFileDescriptor> descriptors;
        options.value(QStringLiteral("attachment_fds")).value<QDBusArgument>() >> descriptors;
        request.descriptors = static_cast<int>(descriptors.size());
        if (!descriptors.isEmpty()) {
            char buffer[4096];
            ssize_t got = 0;
            off_t offset = 0;
            while ((got = ::pread(descriptors.first().fileDescriptor(), buffer, sizeof buffer, offset)) > 0) {
                request.attached.append(buffer, got);
                offset += got;
            }
        }
        requests.push_back(request);
        // The request object's path, as the portal makes it from the sender and the token.
        QString sender = message.service();
        sender.remove(0, 1);
        sender.replace(u'.', u'_');
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + u'/' +
                             options.value(QStringLiteral("handle_token")).toString();
        QTimer::singleShot(0, this, [this, path] {
            QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                             QStringLiteral("Response"));
            signal << response << QVariantMap();
            connection_.send(signal);
        });
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection connection_;
};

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

#include "EmailPortalTest.moc"
