#pragma once
// A session bus of a test's own, started and stopped by the test, and a recording Email portal
// to offer on it: the desktop portal's email as the send page meets it, without the desktop.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#include <vector>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantMap>

namespace RacerUI::FilesTests {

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

}  // namespace RacerUI::FilesTests
