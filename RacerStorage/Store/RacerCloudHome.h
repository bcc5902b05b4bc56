#pragma once
// Where each account scope keeps its store: the home root ("LocalProfiles" in the
// application's data folder) is the local-only scope's folder; every iCloud account has a
// folder "icloud-" + 20 hex digits under it; each scope folder holds "main" or a
// "recovered-<UUID>" store folder, chosen by its "active-store.txt". The account ledger
// "accounts.json" remembers the current account, every account seen here and whether the
// local-only racers were once copied into an account. Every operation works on the files
// directly, on the caller's thread.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "RacerStorage/Cloud/CloudValues.h"
#include "RacerStorage/Profile/StorageCodecFwd.h"

namespace RacerStorage {

struct RacerCloudHome {
    static constexpr std::string_view localAccountKey = "local-device-v1";
    static constexpr std::string_view localZoneName = "LocalProfiles-v1";
    static constexpr std::string_view cloudZoneName = "RacerProfiles-v1";
    static constexpr std::string_view ledgerFileName = "accounts.json";
    static constexpr std::string_view activeStoreFileName = "active-store.txt";
    static constexpr std::string_view mainStoreName = "main";
    static constexpr std::string_view recoveredPrefix = "recovered-";
    static constexpr std::string_view databaseFileName = "Racer.sqlite";

    struct Ledger {
        struct Account {
            std::string accountKey;
            Timestamp lastActive;

            friend bool operator==(const Account&, const Account&) = default;
        };

        std::optional<std::string> current;           // folder name of the current account
        std::optional<std::string> adoptedLocalInto;  // folder name; set once
        std::optional<Timestamp> adoptedAt;
        std::map<std::string, Account> accounts;      // keyed by folder name

        friend bool operator==(const Ledger&, const Ledger&) = default;
    };

    std::filesystem::path root;
    std::string containerID;
    std::string zoneName;

    CloudScope localScope() const;
    CloudScope cloudScope(std::string_view accountKey) const;

    // "icloud-" + the first 20 lower-case hex digits of SHA-256("racer-account-dir\n" + key).
    static std::string accountDirectoryName(std::string_view accountKey);
    // The root when no name is given, else root/name.
    std::filesystem::path accountFolder(const std::optional<std::string>& name) const;
    // The scope folder's "main" when it has no "active-store.txt"; the folder the marker
    // names when it reads exactly "main" or "recovered-" + a UUID (kept as written);
    // anything else is StorageError::recoveryRequired. A read failure is thrown as is.
    std::filesystem::path activeStoreFolder(const std::optional<std::string>& name) const;
    // Whether that scope's active store folder holds "Racer.sqlite"; false when the active
    // store folder cannot be found.
    bool hasStore(const std::optional<std::string>& name) const;

    std::filesystem::path ledgerPath() const { return root / ledgerFileName; }
    // A missing file is the empty ledger. A file that cannot be read, is not JSON, lacks
    // "accounts" or holds an account without both its keys is StorageError::recoveryRequired:
    // reading it as empty would let the next move to an account adopt the local racers again.
    Ledger readLedger() const;
    // Creates the root and replaces "accounts.json" atomically (flushed to the disk).
    void saveLedger(const Ledger& ledger) const;
};

void fromJson(const Json::Reader& reader, RacerCloudHome::Ledger::Account& out);
Json::Value toJson(const RacerCloudHome::Ledger::Account& value);
void fromJson(const Json::Reader& reader, RacerCloudHome::Ledger& out);
Json::Value toJson(const RacerCloudHome::Ledger& value);

}  // namespace RacerStorage
