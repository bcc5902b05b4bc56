/*
 * Resolves an account's folder name to its active store folder and keeps the account ledger as
 * JSON. Store lookups run from the scope folder through its marker to the database file, and
 * nothing is cached, so each call sees the files as they are then. Damage to the marker or the
 * ledger is reported as needing recovery, except by the plain existence check, which answers
 * false.
 */
#include "RacerStorage/Store/RacerCloudHome.h"

#include <exception>

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/StoreFiles.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

namespace fs = std::filesystem;

CloudScope RacerCloudHome::localScope() const {
    return CloudScope{containerID, std::string(localAccountKey), std::string(localZoneName)};
}

CloudScope RacerCloudHome::cloudScope(std::string_view accountKey) const {
    return CloudScope{containerID, std::string(accountKey), zoneName};
}

std::string RacerCloudHome::accountDirectoryName(std::string_view accountKey) {
    std::string text = "racer-account-dir\n";
    text += accountKey;
    return "icloud-" + OrreryCore::OrreryToken::sha256Hex(std::string_view(text)).substr(0, 20);
}

fs::path RacerCloudHome::accountFolder(const std::optional<std::string>& name) const {
    return name ? root / *name : root;
}

fs::path RacerCloudHome::activeStoreFolder(const std::optional<std::string>& name) const {
    const fs::path scopeFolder = accountFolder(name);
    const auto marker = StoreFiles::readIfPresent(scopeFolder / activeStoreFileName);
    // The comparison is exact: "main" followed by a line break matches neither form and ends in
    // the throw below.
    if (!marker || *marker == mainStoreName) return scopeFolder / mainStoreName;
    const std::string_view text = *marker;
    // The rest must parse as a UUID, so text such as "recovered-old" is refused instead of being
    // used as a folder name.
    if (text.starts_with(recoveredPrefix) && RavuzUzov::Uuid::parse(text.substr(recoveredPrefix.size()))) {
        return scopeFolder / std::string(text);
    }
    // Falling back to "main" here could open a different store from the one the marker chose.
    throw StorageError::recoveryRequired();
}

bool RacerCloudHome::hasStore(const std::optional<std::string>& name) const {
    try {
        std::error_code error;
        return fs::is_regular_file(activeStoreFolder(name) / databaseFileName, error);
    } catch (const std::exception&) {
        // A damaged marker also ends here, so false does not prove that the scope has never had a
        // store.
        return false;
    }
}

RacerCloudHome::Ledger RacerCloudHome::readLedger() const {
    std::optional<std::string> text;
    try {
        text = StoreFiles::readIfPresent(ledgerPath());
    } catch (const std::exception&) {
        throw StorageError::recoveryRequired();
    }
    if (!text) return Ledger{};
    try {
        return StorageCodec::decode<Ledger>(*text);
    } catch (const std::exception&) {
        throw StorageError::recoveryRequired();
    }
}

// The whole file is replaced, so a caller changing one account must start from the ledger it read,
// or the other entries are lost.
void RacerCloudHome::saveLedger(const Ledger& ledger) const {
    StoreFiles::makeFolders(root);
    StoreFiles::writeAtomically(ledgerPath(), StorageCodec::encodeValue(ledger));
}

void fromJson(const Json::Reader& reader, RacerCloudHome::Ledger::Account& out) {
    out.accountKey = reader.get<std::string>("accountKey");
    out.lastActive = StorageCodec::readDate(reader, "lastActive");
}

Json::Value toJson(const RacerCloudHome::Ledger::Account& value) {
    return Json::ObjectWriter()
        .put("accountKey", value.accountKey)
        .putValue("lastActive", StorageCodec::date(value.lastActive))
        .take();
}

void fromJson(const Json::Reader& reader, RacerCloudHome::Ledger& out) {
    out.current = reader.getOptional<std::string>("current");
    out.adoptedLocalInto = reader.getOptional<std::string>("adoptedLocalInto");
    out.adoptedAt = StorageCodec::readOptionalDate(reader, "adoptedAt");
    const auto accounts = reader.field("accounts");
    if (!accounts.isObject()) accounts.fail(Json::DecodeError::Kind::wrongType, "expected an object");
    // Emplacing never overwrites an existing key, so entries already in the target would otherwise
    // survive the decoding.
    out.accounts.clear();
    for (const auto& item : accounts.value().items()) {
        out.accounts.emplace(item.key(), accounts.get<RacerCloudHome::Ledger::Account>(item.key()));
    }
}

Json::Value toJson(const RacerCloudHome::Ledger& value) {
    // Written even when empty, because decoding refuses a ledger without this object.
    Json::Value accounts = Json::Value::object();
    for (const auto& entry : value.accounts) accounts[entry.first] = toJson(entry.second);
    Json::ObjectWriter writer;
    writer.putValue("accounts", std::move(accounts));
    writer.putOptional("adoptedLocalInto", value.adoptedLocalInto);
    if (value.adoptedAt) writer.putValue("adoptedAt", StorageCodec::date(*value.adoptedAt));
    writer.putOptional("current", value.current);
    return writer.take();
}

}  // namespace RacerStorage
