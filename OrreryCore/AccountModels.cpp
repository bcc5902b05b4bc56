/*
 * Converts the account and device records to and from JSON and shortens a device identifier for
 * display. A fromJson pulls its fields one at a time from a Reader; a toJson chains put calls on
 * an ObjectWriter and ends with take, which yields the value. Where a record has both directions,
 * the two must spell the keys alike. The check-in answer and the sign-in result are read here but
 * not written.
 */
#include "OrreryCore/AccountModels.h"

#include <algorithm>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include "OrreryCore/OrreryLogger.h"
#include "RavuzUzov/Base/Json.h"

namespace OrreryCore {

using RavuzUzov::Json::ObjectWriter;
using RavuzUzov::Json::Reader;
using RavuzUzov::Json::Value;

namespace {

constexpr RavuzUzov::Json::EnumEntry<CheckInResponse::Session> sessionNames[] = {
    {CheckInResponse::Session::none, "none"},
    {CheckInResponse::Session::valid, "valid"},
    {CheckInResponse::Session::expired, "expired"},
    {CheckInResponse::Session::revoked, "revoked"},
};

// The first `count` user-perceived characters of a UTF-8 text (all of it when shorter).
std::string prefixCharacters(const std::string& text, std::size_t count) {
    // ICU calls do nothing once the status holds a failure, so the single check after both opening
    // calls covers either of them.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    // Starts at the full length, so a text with fewer than `count` characters, for which next
    // gives DONE, comes back whole. With count 8, "abc" keeps end at 3, while ten two-byte letters
    // give a boundary of 16.
    std::size_t end = text.size();
    if (U_SUCCESS(status) && iterator) {
        iterator->setText(utext, status);
        if (U_SUCCESS(status)) {
            // UTF-8 native indexes are byte offsets.
            const int32_t boundary = iterator->first() == icu::BreakIterator::DONE ? 0 : iterator->next(static_cast<int32_t>(count));
            if (boundary != icu::BreakIterator::DONE) end = static_cast<std::size_t>(boundary);
        }
    } else {
        end = std::min(text.size(), count);
    }
    // The iterator reads through this handle, so it is closed only after the last boundary has
    // been found.
    if (utext) utext_close(utext);
    return text.substr(0, end);
}

// Made once, on first use, and shared by every read.
const OrreryLogger& transportLogger() {
    static const OrreryLogger logger("transport");
    return logger;
}

}  // namespace

// The argument's value is ignored; its type picks the overload. The table has static storage, so
// the span stays valid.
std::span<const RavuzUzov::Json::EnumEntry<CheckInResponse::Session>> rawValues(CheckInResponse::Session) {
    return sessionNames;
}

std::string DeviceDescription::shortID() const {
    // Characters as the user sees them, so a multi-byte identifier is never cut inside one.
    return prefixCharacters(id, 8);
}

void fromJson(const Reader& reader, DeviceDescription& out) {
    out.id = reader.get<std::string>("id");
    out.model = reader.get<std::string>("model");
    out.osVersion = reader.get<std::string>("osVersion");
    out.locale = reader.get<std::string>("locale");
}

Value toJson(const DeviceDescription& value) {
    return ObjectWriter()
        .put("id", value.id)
        .put("model", value.model)
        .put("osVersion", value.osVersion)
        .put("locale", value.locale)
        .take();
}

void fromJson(const Reader& reader, AccountSummary& out) {
    out.accountID = reader.get<std::string>("accountID");
    out.email = reader.get<std::string>("email");
    out.name = reader.get<std::string>("name");
}

Value toJson(const AccountSummary& value) {
    return ObjectWriter().put("accountID", value.accountID).put("email", value.email).put("name", value.name).take();
}

void fromJson(const Reader& reader, CheckInResponse& out) {
    out.status = reader.as<ServiceStatus>();
    // Read as text rather than as a Session, so that an unknown word reaches the fallback below
    // instead of failing the whole answer.
    const std::string& session = reader.get<std::string>("session");
    if (const auto known = RavuzUzov::Json::enumFromRaw<CheckInResponse::Session>(session)) {
        out.session = *known;
    } else {
        // The message leaves out the unknown word itself. A received "none" gives the same result
        // without a warning.
        transportLogger().warning("A session state this version does not recognise was read as none");
        out.session = CheckInResponse::Session::none;
    }
    // Nothing here ties the account to the session: a valid session without an account is
    // accepted, so callers must check the optional.
    out.account = reader.getOptional<AccountSummary>("account");
}

void fromJson(const Reader& reader, AppleWebSignInResult& out) {
    out.account = reader.get<AccountSummary>("account");
    out.appleUserID = reader.get<std::string>("appleUserID");
}

// All five keys are required, so a record whose session has ended must still carry "token" with an
// empty text.
void fromJson(const Reader& reader, StoredAccount& out) {
    out.accountID = reader.get<std::string>("accountID");
    out.token = reader.get<std::string>("token");
    out.appleUserID = reader.get<std::string>("appleUserID");
    out.email = reader.get<std::string>("email");
    out.name = reader.get<std::string>("name");
}

// The result holds the token in plain text and must be handled as a credential. Renaming a key
// here makes records already stored unreadable.
Value toJson(const StoredAccount& value) {
    return ObjectWriter()
        .put("accountID", value.accountID)
        .put("token", value.token)
        .put("appleUserID", value.appleUserID)
        .put("email", value.email)
        .put("name", value.name)
        .take();
}

void fromJson(const Reader& reader, DiagnosticReceipt& out) {
    out.id = reader.get<std::string>("id");
    out.reference = reader.get<std::string>("reference");
    out.receivedAt = reader.get<std::string>("receivedAt");
}

Value toJson(const DiagnosticReceipt& value) {
    return ObjectWriter().put("id", value.id).put("reference", value.reference).put("receivedAt", value.receivedAt).take();
}

}  // namespace OrreryCore
