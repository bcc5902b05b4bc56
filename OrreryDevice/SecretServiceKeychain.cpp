#include "OrreryDevice/SecretServiceKeychain.h"

#include "OrreryDevice/CredentialWork.h"

#include <memory>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace OrreryDevice {

namespace {

namespace Code = KeychainStatusCode;

KeychainStatus statusOf(const QKeychain::Job& job) {
    switch (job.error()) {
        case QKeychain::NoError: return Code::success;
        case QKeychain::EntryNotFound: return Code::itemNotFound;
        case QKeychain::NoBackendAvailable:
        case QKeychain::NotImplemented: return Code::noKeyring;
        case QKeychain::AccessDenied:
        case QKeychain::AccessDeniedByUser: return Code::lockedOrRefused;
        default: break;
    }
    // QtKeychain reports a Secret Service missing from the bus only in its message.
    const QString message = job.errorString();
    for (const char* sign : {"org.freedesktop.secrets", "ServiceUnknown", "not provided by any", "autolaunch",
                             "Could not connect", "D-Bus", "DBus"}) {
        if (message.contains(QLatin1String(sign), Qt::CaseInsensitive)) return Code::noKeyring;
    }
    if (message.contains(QLatin1String("lock"), Qt::CaseInsensitive)) return Code::lockedOrRefused;
    return Code::requestFailed;
}

// QtKeychain answers "not found" both when there is no Secret Service on the bus and when
// the keyring is locked (a locked item is not searched). The bus itself tells these apart.
KeychainStatus whyNotFound() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr ||
        !bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value()) {
        return Code::noKeyring;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets/aliases/default"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 5'000);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
        reply.arguments().front().value<QDBusVariant>().variant().toBool()) {
        return Code::lockedOrRefused;
    }
    return Code::itemNotFound;
}

// Starts the job and waits for it here; the job deletes itself afterwards. Called on the
// credentials thread only (see `onKeyringThread`).
template <class Job>
KeychainStatus run(Job* job, std::chrono::milliseconds patience, const std::function<void(Job&)>& onSuccess = {}) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(patience, &loop, &QEventLoop::quit);
    job->start();
    if (!finished) loop.exec();
    if (!finished) {
        // The job may still finish later; it goes when it does.
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        return Code::lockedOrRefused;
    }
    KeychainStatus status = statusOf(*job);
    if (status == Code::itemNotFound) status = whyNotFound();
    if (status == Code::success && onSuccess) onSuccess(*job);
    job->deleteLater();
    return status;
}

KeychainStatus readEntry(const KeychainQuery& query, std::optional<KeychainBytes>& result,
                         std::chrono::milliseconds patience) {
    auto* job = new QKeychain::ReadPasswordJob(QString::fromStdString(query.service));
    job->setKey(QString::fromStdString(query.account));
    return run<QKeychain::ReadPasswordJob>(job, patience, [&](QKeychain::ReadPasswordJob& done) {
        const QByteArray data = done.binaryData();
        result = KeychainBytes(data.constData(), static_cast<std::size_t>(data.size()));
    });
}

KeychainStatus writeEntry(const KeychainQuery& query, const KeychainBytes& value, std::chrono::milliseconds patience) {
    auto* job = new QKeychain::WritePasswordJob(QString::fromStdString(query.service));
    job->setKey(QString::fromStdString(query.account));
    job->setBinaryData(QByteArray(value.data(), static_cast<qsizetype>(value.size())));
    return run<QKeychain::WritePasswordJob>(job, patience);
}

// A keyring call made on the credentials thread, whichever thread asks: the keyring library
// queues its jobs in one process-wide queue without a lock, and jobs started from two threads
// corrupted it (a job's end crashed the other thread).
template <class Call>
KeychainStatus onKeyringThread(Call call) {
    KeychainStatus status = Code::requestFailed;
    CredentialWork::shared().runOnQueue([&] { status = call(); });
    return status;
}

}  // namespace

KeychainCalls secretServiceKeychainCalls(std::chrono::milliseconds patience) {
    KeychainCalls calls;
    calls.copyMatching = [patience](const KeychainQuery& query, std::optional<KeychainBytes>& result) {
        if (!query.dataProtection) return Code::itemNotFound;
        return onKeyringThread([&] { return readEntry(query, result, patience); });
    };
    calls.add = [patience](const KeychainQuery& query, const KeychainBytes& value, const std::string&) {
        if (!query.dataProtection) return Code::noKeyring;
        return onKeyringThread([&] { return writeEntry(query, value, patience); });
    };
    calls.update = [patience](const KeychainQuery& query, const KeychainBytes& value) {
        if (!query.dataProtection) return Code::itemNotFound;
        // The Secret Service replaces in one step; an update only of an item that exists.
        return onKeyringThread([&] {
            std::optional<KeychainBytes> existing;
            const KeychainStatus found = readEntry(query, existing, patience);
            if (found != Code::success) return found;
            return writeEntry(query, value, patience);
        });
    };
    calls.remove = [patience](const KeychainQuery& query) {
        if (!query.dataProtection) return Code::itemNotFound;
        return onKeyringThread([&] {
            auto* job = new QKeychain::DeletePasswordJob(QString::fromStdString(query.service));
            job->setKey(QString::fromStdString(query.account));
            return run<QKeychain::DeletePasswordJob>(job, patience);
        });
    };
    return calls;
}

}  // namespace OrreryDevice
