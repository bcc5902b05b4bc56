#pragma once
// The family's sync server as this computer knows it: its address and the user name in the
// user defaults, the password only in the keyring (service = the application identifier,
// key "sync-server:" + address + "|" + user), never in a plain file.
//
// `connect` checks everything before it saves anything: the address (https://, or http://
// only on the loopback address), that the server accepts the name and password, and that the
// user's own database answers. Only then is the password stored, then the settings. `forget`
// removes the keyring item, then the settings. Either counts only once the settings are on
// disk: when they cannot be written, what it did to the keyring is undone and the settings
// stay as they were, in memory too. Each that changes something signals `changed` once.
// Main thread only; the keyring is reached through the credentials thread. The password
// never appears in a log line or an error text.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include "OrreryDevice/KeychainItem.h"
#include "RacerStorage/CloudNet/CloudDatabase.h"

namespace OrreryCore {
class UserDefaults;
}

namespace RacerStorage {

// A server and user saved on this computer.
struct CloudServerEntry {
    std::string address;  // as the grown-up entered it, without a trailing "/"
    std::string user;
    friend bool operator==(const CloudServerEntry&, const CloudServerEntry&) = default;
};

// Why a connect saved nothing, in the order the checks run.
enum class CloudServerRefusal {
    address,             // not https://, nor http:// on loopback, or not an address at all
    unreachable,         // no answer, a network failure, or the server failed
    untrustedCertificate,
    wrongCredentials,    // the server does not know this name and password
    noDatabase,          // the user's database is refused or missing
    noKeyring,           // no keyring to keep the password in
    keyringLocked,       // the keyring is locked or refused the item
    settingsNotSaved,    // the settings file could not be written (a full disk, a read-only folder)
};

// What reading the saved password found.
struct CloudServerPassword {
    enum class Kind { found, missing, keyringUnavailable };
    Kind kind = Kind::missing;
    QString password;  // with `found`
};

class CloudServerSettings : public QObject {
    Q_OBJECT

public:
    static constexpr const char* addressKey = "RacerSyncServerAddress";
    static constexpr const char* userKey = "RacerSyncServerUser";

    // `service`: the keyring service (the application identifier). `keychain`: the keyring
    // calls, run on the credentials thread.
    CloudServerSettings(std::shared_ptr<OrreryCore::UserDefaults> defaults, std::string service,
                        OrreryDevice::KeychainCalls keychain);
    ~CloudServerSettings() override;

    // The server and user saved, or none (both must be there and the address must parse).
    std::optional<CloudServerEntry> saved() const;
    // The keyring item's key for a server and user.
    static std::string keychainKey(const CloudServerEntry& entry);
    // The address as it is kept: trimmed, without a trailing "/". None for a text that is not
    // https://, or http:// on the loopback address, with a host and no user part.
    static std::optional<QUrl> acceptedAddress(const QString& text);

    // The saved entry's password from the keyring.
    QCoro::Task<CloudServerPassword> password(CloudServerEntry entry) const;

    // Checks, then saves; none when connected and saved.
    QCoro::Task<std::optional<CloudServerRefusal>> connect(QString address, QString user, QString password);
    // Removes the password and the settings; none when forgotten. A keyring that cannot
    // remove the item (keyringLocked), or settings that cannot be written (settingsNotSaved),
    // leave everything as it was. Nothing saved: none, and no change.
    QCoro::Task<std::optional<CloudServerRefusal>> forget();

    // The refusal a failed request of the checks stands for.
    static CloudServerRefusal refusal(const CloudServiceError& error);

    const std::string& service() const { return service_; }
    const std::shared_ptr<OrreryCore::UserDefaults>& defaults() const { return defaults_; }

signals:
    // A connect kept this server, user and password; told just before `changed`.
    void passwordKept(const RacerStorage::CloudServerEntry& entry, const QString& password);
    // Once for each connect or forget that changed what is saved.
    void changed();

private:
    OrreryDevice::KeychainItem item(const CloudServerEntry& entry) const;

    std::shared_ptr<OrreryCore::UserDefaults> defaults_;
    std::string service_;
    OrreryDevice::KeychainCalls keychain_;
};

}  // namespace RacerStorage
