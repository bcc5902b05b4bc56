#pragma once
// One family member's private database on the family's sync server, spoken to over the
// CouchDB replication HTTP API on the main thread. A record is one document (CloudDocument.h);
// a zone is the document "zone-" + its name holding a fresh zone ID. Every operation is a
// coroutine that throws CloudServiceError with the numeric code of what went wrong.
//
// Safety: the server must be https:// (plain http:// only on the loopback address, for the
// tests); TLS checks the system's certificate authorities and its errors are never ignored;
// every request carries the account in a Basic authorisation header, never in the address;
// redirects are followed only within the same origin; replies are read up to the document
// and attachment limits. The password never appears in a log line or an error text.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "RacerStorage/Cloud/CloudRecord.h"
#include "RacerStorage/Cloud/CloudSyncFailure.h"
#include "RavuzUzov/Base/Json.h"

class QNetworkAccessManager;

namespace RacerStorage {

struct CloudServerAccount {
    QUrl server;  // the server's root, e.g. https://sync.example.org:6984/
    QString user;
    QString password;
};

// One change of the feed: the document as it is now (absent for a deleted one).
struct CloudChange {
    std::string id;
    bool deleted = false;
    std::optional<RavuzUzov::Json::Value> document;
};

struct CloudChangesPage {
    std::vector<CloudChange> changes;
    std::string lastSequence;  // opaque; the next page starts after it
};

// A change of the account this computer is set up with, as told to the database of the
// account that was set up before: signed out (the server forgotten), another account
// (another server or user), or signed in again, as the user `userRecordName` names.
struct CloudAccountChange {
    enum class Kind { signIn, signOut, switchAccounts };
    Kind kind = Kind::signIn;
    std::string userRecordName;  // with `signIn`
};

class CloudDatabase {
public:
    // The address must be https://, or http:// on a loopback address; else CloudServiceError 1.
    explicit CloudDatabase(CloudServerAccount account);
    ~CloudDatabase();
    CloudDatabase(const CloudDatabase&) = delete;
    CloudDatabase& operator=(const CloudDatabase&) = delete;

    // "userdb-" and the hex digits of the user name's UTF-8 bytes (CouchDB's per-user naming).
    static std::string databaseName(const QString& user);
    // The database's address, which is also the owner of its zones.
    const std::string& databaseURL() const { return databaseURL_; }
    CloudZoneID zoneID(const std::string& zoneName) const { return {zoneName, databaseURL_}; }

    // One record by ID, its payload attachment downloaded into `downloadFolder`. 11 when the
    // server has none, 26 when the database is gone.
    QCoro::Task<CloudRecord> fetchRecord(CloudRecordID id, std::filesystem::path downloadFolder);
    // Saves a record: create-only without a change tag, over exactly that revision with one.
    // Returns the record with the server's new change tag. A conflict is 14 with the
    // server's copy (11 when the server has none).
    QCoro::Task<CloudRecord> saveRecord(CloudRecord record);
    // Deletes a record (leaves a tombstone). 11 when it is not there.
    QCoro::Task<> deleteRecord(CloudRecordID id);

    // The zone's ID, or none when the zone document is missing. 26 when the database is gone.
    QCoro::Task<std::optional<std::string>> fetchZone(std::string zoneName);
    // Creates the zone document with a fresh ID unless one exists; returns the ID it made
    // or found.
    QCoro::Task<std::string> saveZone(std::string zoneName);

    // One page of the change feed after `since` ("0" from the start), documents included.
    // With a long-poll wait, the server holds the request until something changes; the
    // request is given up after `abandonAfter` whatever the server does.
    QCoro::Task<CloudChangesPage> changes(std::string since, int limit);
    QCoro::Task<CloudChangesPage> waitForChanges(std::string since, int serverTimeoutMilliseconds, int abandonAfterMilliseconds);

    // Downloads a document's "payload" attachment into a file of `downloadFolder`.
    QCoro::Task<std::filesystem::path> downloadPayload(std::string documentID, std::filesystem::path downloadFolder);

    // Whom the server's session says the account's credentials belong to: the user's name,
    // or none when the server does not accept them (401 or 403). Any other failure is thrown.
    QCoro::Task<std::optional<QString>> signedInUser();
    // Whether the account's own database can be read: true when it answers; false when the
    // server refuses it or has none (401, 403, 404). Any other failure is thrown.
    QCoro::Task<bool> databaseReadable();
    // The record name that stands for a user of this server in account keys: the server's
    // address (`normalizedAddress`), "|" and the user's name, so the same name on another
    // server is another account.
    std::string userRecordName(const QString& user) const;
    // A server's address as one text per server: lower-case scheme and host, the port
    // always written, the path without its trailing "/", no query.
    static std::string normalizedAddress(const QUrl& server);

    // The account's new password (the same server and user): later requests carry it; those
    // under way keep the one they were sent with.
    void setPassword(const QString& password);

    // Aborts every request under way: each ends with 20. Later requests run as usual.
    void cancelAll();

    // Who hears of account changes told to this database (the sync engine working over
    // it); `unwatchAccount` takes the listener back by the number `watchAccount` gave.
    int watchAccount(std::function<void(const CloudAccountChange&)> listener);
    void unwatchAccount(int listener);
    // The account set up on this computer changed. Every listener hears it, in the order
    // they came; then, unless it is a sign-in, this database's account is gone: every
    // request under way ends with 20 and every later one fails with 9 before it is sent.
    void accountChanged(const CloudAccountChange& change);
    // Whether a sign-out or another account ended this database's account.
    bool accountEnded() const;

    // Requests sent so far (for tests that check nothing more goes out).
    std::int64_t requestCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string databaseURL_;
};

// The error for an HTTP answer: 409 → 14, 404 "no_db_file" → 26, other 404 → 11, 401/403 → 9,
// 413 → 27, 507 → 25, 429 → 7 and 502/503/504 → 6 with Retry-After (seconds or an HTTP date)
// as the wait, any other status → 1.
CloudServiceError cloudServiceError(int status, const QByteArray& body, const QByteArray& retryAfter, double nowUnixSeconds);

}  // namespace RacerStorage
