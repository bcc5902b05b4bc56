#pragma once
// The account provider over the family's sync server: the server and user saved on this
// computer, the password in the keyring, and what the server says about them.
//
//   no server saved, no password kept, or `_session` refuses them or names no user: noAccount
//   `_session` names the user and the user's database answers:  available(key)
//   the user's database is refused or missing (401, 403, 404):  restricted
//   the keyring cannot be read, or the network, TLS or server fails: temporarilyUnavailable
//
// The key is the account key of the container and the user's record name (the server's
// normalised address, "|", the user), so another server is another account. Without a
// server saved nothing is sent anywhere. Each change of the saved server calls `onChange`
// once; a provider that is gone calls nothing. Main thread only.
//
// The transport reaches the server through `databaseSource()`: the database of the account
// the last status found available, as long as that account is still the one saved. A change
// of the saved server is told first to every database a status found available (so the
// engine over it tells its transport at once: another server or user is another account,
// none saved a sign-out, the same server and user a sign-in), then to `onChange`. The same
// server and user saved with another password keep their databases, which take the new
// password before anything else hears of the change.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "RacerStorage/Cloud/CloudAccountProvider.h"
#include "RacerStorage/CloudTransport/CloudProfileSync.h"
#include "RacerStorage/CloudTransport/CloudServerSettings.h"

namespace RacerStorage {

class CloudServerAccountProvider final : public QObject, public CloudAccountProvider {
    Q_OBJECT

public:
    CloudServerAccountProvider(std::string containerID, std::shared_ptr<CloudServerSettings> settings);
    ~CloudServerAccountProvider() override;

    QCoro::Task<CloudAccountStatus> status() override;

    const std::string& containerID() const { return containerID_; }
    const std::shared_ptr<CloudServerSettings>& settings() const { return settings_; }
    // The database of the account found available, for this container; none otherwise.
    std::shared_ptr<CloudDatabase> database(const std::string& containerID) const;
    // The same, holding the provider weakly.
    CloudDatabaseSource databaseSource();

private:
    struct Verified {
        CloudServerEntry entry;
        std::shared_ptr<CloudDatabase> database;
    };
    // A database a status found available, as long as someone still uses it.
    struct Known {
        CloudServerEntry entry;
        std::string userRecordName;
        std::weak_ptr<CloudDatabase> database;
    };

    void passwordKept(const CloudServerEntry& entry, const QString& password);
    void savedServerChanged();

    std::string containerID_;
    std::shared_ptr<CloudServerSettings> settings_;
    std::optional<Verified> verified_;
    std::vector<Known> known_;
    // Counts changes of the saved server, so a status that waited across one keeps nothing.
    std::int64_t generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace RacerStorage
