#pragma once
// The records in which the back end and the client talk about this device and the
// user's account, and the one record in which the account is remembered on the device.
// Each is one JSON object keyed by its field names; unknown keys are ignored; a missing,
// null or wrongly typed required key fails the whole answer.

#include <optional>
#include <span>
#include <string>

#include "OrreryCore/ServiceStatus.h"
#include "RavuzUzov/Base/JsonFwd.h"

namespace OrreryCore {

struct DeviceDescription {
    std::string id;
    std::string model;
    std::string osVersion;
    std::string locale;

    // The first eight characters of `id`, naming the device in log lines and forms.
    std::string shortID() const;

    friend bool operator==(const DeviceDescription&, const DeviceDescription&) = default;
};

struct AccountSummary {
    std::string accountID;
    std::string email;
    std::string name;
    friend bool operator==(const AccountSummary&, const AccountSummary&) = default;
};

struct CheckInResponse {
    enum class Session { none, valid, expired, revoked };

    ServiceStatus status;  // its keys stand at the answer's own top level
    Session session = Session::none;
    std::optional<AccountSummary> account;

    friend bool operator==(const CheckInResponse&, const CheckInResponse&) = default;
};

std::span<const RavuzUzov::Json::EnumEntry<CheckInResponse::Session>> rawValues(CheckInResponse::Session);

struct AppleWebSignInResult {
    AccountSummary account;
    std::string appleUserID;
    friend bool operator==(const AppleWebSignInResult&, const AppleWebSignInResult&) = default;
};

// The signed-in account as this device remembers it. The token is a credential: the
// record lives in its keychain item only and has no printable form.
struct StoredAccount {
    std::string accountID;
    std::string token;  // empty once the session has ended and the account is only remembered
    std::string appleUserID;
    std::string email;
    std::string name;

    bool hasSessionToken() const { return !token.empty(); }

    friend bool operator==(const StoredAccount&, const StoredAccount&) = default;
};

struct DiagnosticReceipt {
    std::string id;
    std::string reference;
    std::string receivedAt;  // the back end's text, never read as a date
    friend bool operator==(const DiagnosticReceipt&, const DiagnosticReceipt&) = default;
};

void fromJson(const RavuzUzov::Json::Reader& reader, DeviceDescription& out);
RavuzUzov::Json::Value toJson(const DeviceDescription& value);
void fromJson(const RavuzUzov::Json::Reader& reader, AccountSummary& out);
RavuzUzov::Json::Value toJson(const AccountSummary& value);
// A session verdict this version does not know is read as `none` with one warning; on
// its own, as a bare string, only the four names are accepted.
void fromJson(const RavuzUzov::Json::Reader& reader, CheckInResponse& out);
void fromJson(const RavuzUzov::Json::Reader& reader, AppleWebSignInResult& out);
void fromJson(const RavuzUzov::Json::Reader& reader, StoredAccount& out);
RavuzUzov::Json::Value toJson(const StoredAccount& value);
void fromJson(const RavuzUzov::Json::Reader& reader, DiagnosticReceipt& out);
RavuzUzov::Json::Value toJson(const DiagnosticReceipt& value);

}  // namespace OrreryCore
