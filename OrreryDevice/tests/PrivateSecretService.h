// A Secret Service of the tests' own: a private session bus and, unless asked otherwise, an
// unlocked gnome-keyring in temporary XDG folders. It points this process's session bus at
// the private one, so it must be made before anything in the process talks to the bus, and
// only once per process.
#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

#include <csignal>
#include <sys/prctl.h>

namespace OrreryDeviceTests {

class PrivateSecretService {
public:
    explicit PrivateSecretService(bool withKeyring = true) {
        const QString root = folder_.path();
        for (const char* sub : {"run", "data", "config", "home"}) QDir(root).mkpath(sub);
        QFile::setPermissions(root + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // A bus of its own configuration: no service folders, so nothing is started on demand
        // (the system's Secret Service would otherwise start with the real home folder).
        QFile config(root + "/bus.conf");
        config.open(QIODevice::WriteOnly);
        config.write(("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                      " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                      "<busconfig><type>session</type><listen>unix:path=" + root + "/bus</listen>"
                      "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                      "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n").toUtf8());
        config.close();
        // The bus outlives this object and goes with the process: GLib's connection to it ends
        // the process when the bus closes under it.
        bus_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        bus_.start("dbus-daemon", {"--config-file=" + root + "/bus.conf", "--nofork", "--nopidfile", "--print-address=1"});
        if (!bus_.waitForReadyRead(10'000)) {
            error_ = "the private session bus did not start";
            return;
        }
        address_ = QString::fromUtf8(bus_.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
        if (!withKeyring) return;

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", address_);
        environment.insert("XDG_RUNTIME_DIR", root + "/run");
        environment.insert("XDG_DATA_HOME", root + "/data");
        environment.insert("XDG_CONFIG_HOME", root + "/config");
        environment.insert("HOME", root + "/home");
        keyring_.setProcessEnvironment(environment);
        keyring_.start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
        if (!keyring_.waitForStarted(10'000)) {
            error_ = "gnome-keyring-daemon did not start";
            return;
        }
        keyring_.write("sumvale-tests");
        keyring_.closeWriteChannel();
        // The daemon takes its name on the bus once its keyring is open.
        const QDBusConnection connection = this->connection();
        QDBusServiceWatcher watcher("org.freedesktop.secrets", connection, QDBusServiceWatcher::WatchForRegistration);
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
        QObject::connect(&keyring_, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        if (!connection.interface()->isServiceRegistered("org.freedesktop.secrets").value()) loop.exec();
        if (!connection.interface()->isServiceRegistered("org.freedesktop.secrets").value()) {
            error_ = "gnome-keyring-daemon did not take its name on the bus: " +
                     QString::fromUtf8(keyring_.readAllStandardError());
        }
    }

    ~PrivateSecretService() {
        if (keyring_.state() != QProcess::NotRunning) {
            keyring_.terminate();
            if (!keyring_.waitForFinished(5'000)) {
                keyring_.kill();
                keyring_.waitForFinished(5'000);
            }
        }
        QDBusConnection::disconnectFromBus("orrery-tests");
    }

    // Empty when the bus (and keyring) run.
    const QString& error() const { return error_; }

    // Locks the login keyring, as a screen lock or a grown-up would.
    bool lock() const {
        QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                           "org.freedesktop.Secret.Service", "Lock");
        call << QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath("/org/freedesktop/secrets/collection/login")});
        return connection().call(call, QDBus::Block, 10'000).type() == QDBusMessage::ReplyMessage;
    }

    // Ends the keyring, as on a computer without one; the bus goes on. True once the Secret
    // Service is gone from the bus.
    bool stopKeyring() {
        if (keyring_.state() != QProcess::NotRunning) {
            keyring_.terminate();
            if (!keyring_.waitForFinished(5'000)) {
                keyring_.kill();
                keyring_.waitForFinished(5'000);
            }
        }
        const QDBusConnection connection = this->connection();
        for (int i = 0; i < 100 && connection.interface()->isServiceRegistered("org.freedesktop.secrets").value(); ++i) {
            QEventLoop wait;
            QTimer::singleShot(50, &wait, &QEventLoop::quit);
            wait.exec();
        }
        return !connection.interface()->isServiceRegistered("org.freedesktop.secrets").value();
    }

private:
    QDBusConnection connection() const { return QDBusConnection::connectToBus(address_, "orrery-tests"); }

    QTemporaryDir folder_;
    QProcess& bus_ = *new QProcess;  // never destroyed, which would stop the bus
    QProcess keyring_;
    QString address_;
    QString error_;
};

}  // namespace OrreryDeviceTests
