#include "RacerStorage/CloudTransport/CloudServerSettings.h"

#include <QHostAddress>
#include <QPointer>

#include "OrreryCore/UserDefaults.h"
#include "OrreryDevice/CredentialWork.h"
#include "OrreryDevice/NetworkInformationMonitor.h"

namespace RacerStorage {

namespace {

namespace Code = OrreryDevice::KeychainStatusCode;

bool isLoopbackHost(const QUrl& url) {
    const QString host = url.host();
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

CloudServerRefusal keyringRefusal(OrreryDevice::KeychainStatus status) {
    return status == Code::lockedOrRefused ? CloudServerRefusal::keyringLocked : CloudServerRefusal::noKeyring;
}

// Removes the item on the credentials thread; false when the keyring would not. A password
// left behind this way has no use and does no harm.
QCoro::Task<bool> removeQuietly(OrreryDevice::KeychainItem item) {
    auto remove = [item] {
        try {
            item.remove(true);
            return true;
        } catch (const OrreryDevice::KeychainFailure&) {
            return false;
        }
    };
    // A named local: GCC 12 destroys the temporaries of a co_await expression too early.
    QCoro::Task<bool> removing = OrreryDevice::CredentialWork::shared().perform(std::move(remove));
    const bool removed = co_await std::move(removing);
    co_return removed;
}

}  // namespace

CloudServerSettings::CloudServerSettings(std::shared_ptr<OrreryCore::UserDefaults> defaults, std::string service,
                                         OrreryDevice::KeychainCalls keychain)
    : defaults_(std::move(defaults)), service_(std::move(service)), keychain_(std::move(keychain)) {
    // Before the first keyring job: the server's requests load the network information
    // backend on this thread when one fails, and doing so while the keyring sets up GLib's
    // D-Bus types on the credentials thread can deadlock (NetworkInformationMonitor).
    OrreryDevice::NetworkInformationMonitor::loadBackend();
}

CloudServerSettings::~CloudServerSettings() = default;

std::optional<QUrl> CloudServerSettings::acceptedAddress(const QString& text) {
    QString trimmed = text.trimmed();
    while (trimmed.endsWith(QLatin1Char('/'))) trimmed.chop(1);
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("https")) return url;
    if (scheme == QStringLiteral("http") && isLoopbackHost(url)) return url;
    return std::nullopt;
}

std::optional<CloudServerEntry> CloudServerSettings::saved() const {
    const std::optional<std::string> address = defaults_->stringValue(addressKey);
    const std::optional<std::string> user = defaults_->stringValue(userKey);
    if (!address || !user || user->empty()) return std::nullopt;
    if (!acceptedAddress(QString::fromStdString(*address))) return std::nullopt;
    return CloudServerEntry{*address, *user};
}

std::string CloudServerSettings::keychainKey(const CloudServerEntry& entry) {
    return "sync-server:" + entry.address + "|" + entry.user;
}

OrreryDevice::KeychainItem CloudServerSettings::item(const CloudServerEntry& entry) const {
    return OrreryDevice::KeychainItem(service_, keychainKey(entry), "Sync server password", keychain_);
}

QCoro::Task<CloudServerPassword> CloudServerSettings::password(CloudServerEntry entry) const {
    const OrreryDevice::KeychainItem kept = item(entry);
    // Awaited tasks are made first, as named locals: GCC 12 destroys the temporaries of a
    // co_await expression too early.
    auto read = [kept]() -> CloudServerPassword {
        try {
            const std::optional<OrreryDevice::KeychainBytes> bytes = kept.read(true);
            if (!bytes) return {CloudServerPassword::Kind::missing, {}};
            return {CloudServerPassword::Kind::found,
                    QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()))};
        } catch (const OrreryDevice::KeychainFailure&) {
            return {CloudServerPassword::Kind::keyringUnavailable, {}};
        }
    };
    QCoro::Task<CloudServerPassword> reading = OrreryDevice::CredentialWork::shared().perform(std::move(read));
    CloudServerPassword found = co_await std::move(reading);
    co_return found;
}

CloudServerRefusal CloudServerSettings::refusal(const CloudServiceError& error) {
    if (error.untrustedCertificate) return CloudServerRefusal::untrustedCertificate;
    if (error.code == CloudServiceError::notAuthenticated) return CloudServerRefusal::wrongCredentials;
    return CloudServerRefusal::unreachable;
}

QCoro::Task<std::optional<CloudServerRefusal>> CloudServerSettings::connect(QString address, QString user,
                                                                           QString password) {
    const QPointer<CloudServerSettings> self(this);
    const std::optional<QUrl> server = acceptedAddress(address);
    if (!server) co_return CloudServerRefusal::address;
    if (user.isEmpty() || password.isEmpty()) co_return CloudServerRefusal::wrongCredentials;

    // The checks, each on the entered account; nothing is kept until all have passed.
    std::optional<CloudServerRefusal> refused;
    try {
        CloudDatabase database(CloudServerAccount{*server, user, password});
        const std::optional<QString> signedIn = co_await database.signedInUser();
        if (!signedIn || *signedIn != user) {
            refused = CloudServerRefusal::wrongCredentials;
        } else {
            const bool readable = co_await database.databaseReadable();
            if (!readable) refused = CloudServerRefusal::noDatabase;
        }
    } catch (const CloudServiceError& error) {
        refused = refusal(error);
    }
    if (refused) co_return refused;
    if (!self) co_return CloudServerRefusal::unreachable;

    QString kept = server->toString(QUrl::FullyEncoded);
    while (kept.endsWith(QLatin1Char('/'))) kept.chop(1);
    const CloudServerEntry entry{kept.toStdString(), user.toStdString()};
    const std::optional<CloudServerEntry> previous = saved();
    const OrreryDevice::KeychainItem newItem = item(entry);
    const std::optional<OrreryDevice::KeychainItem> oldItem =
        previous && previous != entry ? std::optional(item(*previous)) : std::nullopt;
    const QByteArray bytes = password.toUtf8();
    auto store = [newItem, bytes]() -> OrreryDevice::KeychainStatus {
        try {
            newItem.write(OrreryDevice::KeychainBytes(bytes.constData(), static_cast<std::size_t>(bytes.size())), true);
        } catch (const OrreryDevice::KeychainFailure& failure) {
            return failure.status;
        }
        return Code::success;
    };
    QCoro::Task<OrreryDevice::KeychainStatus> storing = OrreryDevice::CredentialWork::shared().perform(std::move(store));
    const OrreryDevice::KeychainStatus stored = co_await std::move(storing);
    if (stored != Code::success) co_return keyringRefusal(stored);
    if (!self) co_return std::nullopt;
    // The same server and user again are in the settings already; another counts only once
    // they are on disk, else the next launch would have forgotten it.
    if (previous != entry && defaults_->commit({{addressKey, entry.address}, {userKey, entry.user}})) {
        // Nothing of this connect stays: its password goes from the keyring again.
        QCoro::Task<bool> unstoring = removeQuietly(newItem);
        co_await std::move(unstoring);
        co_return CloudServerRefusal::settingsNotSaved;
    }
    emit passwordKept(entry, password);
    emit changed();
    // The password of a server no longer saved has no use; one that stays behind is harmless.
    if (oldItem) {
        QCoro::Task<bool> dropping = removeQuietly(*oldItem);
        co_await std::move(dropping);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<CloudServerRefusal>> CloudServerSettings::forget() {
    const QPointer<CloudServerSettings> self(this);
    const std::optional<CloudServerEntry> entry = saved();
    const std::vector<OrreryCore::UserDefaults::Change> forgotten{{addressKey, std::nullopt}, {userKey, std::nullopt}};
    if (!entry) {
        if (!defaults_->contains(addressKey) && !defaults_->contains(userKey)) co_return std::nullopt;
        if (defaults_->commit(forgotten)) co_return CloudServerRefusal::settingsNotSaved;
        emit changed();
        co_return std::nullopt;
    }
    // The password is read before it goes, to be put back should the settings keep the server.
    struct Removal {
        bool removed = false;
        std::optional<OrreryDevice::KeychainBytes> password;
    };
    const OrreryDevice::KeychainItem kept = item(*entry);
    auto remove = [kept] {
        Removal removal;
        try {
            removal.password = kept.read(true);
        } catch (const OrreryDevice::KeychainFailure&) {
        }
        try {
            kept.remove(true);
            removal.removed = true;
        } catch (const OrreryDevice::KeychainFailure&) {
        }
        return removal;
    };
    QCoro::Task<Removal> removing = OrreryDevice::CredentialWork::shared().perform(std::move(remove));
    const Removal removal = co_await std::move(removing);
    if (!removal.removed) co_return CloudServerRefusal::keyringLocked;
    if (!self) co_return std::nullopt;
    if (defaults_->commit(forgotten)) {
        if (removal.password) {
            auto restore = [kept, password = *removal.password] {
                try {
                    kept.write(password, true);
                    return true;
                } catch (const OrreryDevice::KeychainFailure&) {
                    return false;
                }
            };
            QCoro::Task<bool> restoring = OrreryDevice::CredentialWork::shared().perform(std::move(restore));
            co_await std::move(restoring);
        }
        co_return CloudServerRefusal::settingsNotSaved;
    }
    emit changed();
    co_return std::nullopt;
}

}  // namespace RacerStorage
