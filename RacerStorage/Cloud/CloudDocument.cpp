/*
 * Converts records to the sync server's JSON documents and back, with no state kept between calls.
 * On the way out the fields are written as JSON and the asset files are read, encoded and spliced
 * in front as text. On the way in the size is checked, the text parsed, and each field given a
 * record type by its JSON kind. Content that breaks the format's rules ends in the one
 * invalidRecord error, while a file error while reading an asset passes through unchanged.
 */
#include "RacerStorage/Cloud/CloudDocument.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "OrreryCore/PosixFiles.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerStorage::CloudDocument {
namespace {

using namespace std::chrono;

// Being noreturn, it can end a branch of a function or lambda that has to return a value.
[[noreturn]] void refuseDocument() { throw CloudSyncError::invalidRecord(); }

// Shared by both directions: writing refuses such a field name, reading skips it, so the
// document's own members never turn into record fields.
bool reservedKey(std::string_view key) { return key.empty() || key.front() == '_' || key == "type" || key == "zone"; }

Bytes readWholeFile(const std::filesystem::path& file) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) OrreryCore::PosixFiles::throwErrno();
    Bytes bytes;
    try {
        char buffer[65536];
        for (;;) {
            const std::size_t got = OrreryCore::PosixFiles::readUpTo(fd, buffer, sizeof buffer);
            bytes.insert(bytes.end(), buffer, buffer + got);
            // A block that is not full is taken as the end of the file. The size test after each
            // full block stops a huge file before it fills memory.
            if (got < sizeof buffer) break;
            if (bytes.size() > maximumAttachmentBytes) refuseDocument();
        }
    } catch (...) {
        ::close(fd);
        // The descriptor is closed on this path as well, then the same error goes on to the
        // caller.
        throw;
    }
    ::close(fd);
    return bytes;
}

// Digits of a fixed width at `at`, or none.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t width) {
    // The caller must make sure that `at + width` lies within the text; there is no bounds check
    // here. Signs and spaces are refused like any other non-digit.
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string dateText(Timestamp time) {
    const double unix = time.unixSeconds();
    // 1970 to the end of 9999: the range a revision's time may take.
    if (!std::isfinite(unix) || unix < 0 || unix >= 253402300800.0) refuseDocument();
    // Rounds to the nearest millisecond, as a product that lands just under a whole number would
    // lose one if cut off. The range check above keeps the value from being negative, so the
    // division and remainder below split it cleanly into day and time of day.
    const long long totalMilliseconds = std::llround(unix * 1000.0);
    const sys_days day{days{totalMilliseconds / 86'400'000}};
    const long long inDay = totalMilliseconds % 86'400'000;
    const year_month_day date{day};
    // For 15:20:01.250 `inDay` is 55,201,250: 15 whole hours, 920 minutes giving 20, 55,201
    // seconds giving 1, and 250 left over.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lld.%03lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), inDay / 3'600'000,
                  inDay / 60'000 % 60, inDay / 1000 % 60, inDay % 1000);
    return text;
}

std::optional<Timestamp> parseDate(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS.mmmZ
    if (text.size() != 24 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
        text[19] != '.' || text[23] != 'Z') {
        return std::nullopt;
    }
    // The length test above has to come first, since these fixed positions are read unchecked.
    const auto y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
    const auto h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2), ms = digits(text, 20, 3);
    if (!y || !mo || !d || !h || !mi || !s || !ms || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    // `ok()` refuses days the calendar lacks, such as 30 February, which the digit checks let
    // through.
    if (!date.ok() || *y < 1970) return std::nullopt;
    const long long dayNumber = sys_days{date}.time_since_epoch().count();
    const long long milliseconds = dayNumber * 86'400'000LL + *h * 3'600'000LL + *mi * 60'000LL + *s * 1000LL + *ms;
    // The same expression the store floors its times with, so a time read back is equal.
    return Timestamp::fromUnixSeconds(static_cast<double>(milliseconds) / 1000.0);
}

namespace {

// Standard Base64 with padding, written straight into its place: the payload is up to 8 MiB.
void appendBase64(std::string& out, const Bytes& bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::size_t start = out.size();
    // Four characters for every three bytes begun: 4 bytes take (4 + 2) / 3 * 4 = 8. The text gets
    // its full size before `to` is taken, so the pointer stays valid throughout.
    out.resize(start + (bytes.size() + 2) / 3 * 4);
    char* to = out.data() + start;
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        *to++ = alphabet[(n >> 18) & 63];
        *to++ = alphabet[(n >> 12) & 63];
        *to++ = alphabet[(n >> 6) & 63];
        *to++ = alphabet[n & 63];
    }
    // One or two bytes may remain, and the missing ones count as zero bits. The single byte 0x4D
    // becomes "TQ==", the two bytes 0x4D 0x61 become "TWE=".
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
        *to++ = alphabet[(n >> 18) & 63];
        *to++ = alphabet[(n >> 12) & 63];
        *to++ = rest == 2 ? alphabet[(n >> 6) & 63] : '=';
        *to++ = '=';
    }
}

}  // namespace

std::string documentText(const CloudRecord& record) {
    Json::Value document = Json::Value::object();
    document["_id"] = record.recordID.recordName;
    // An empty change tag is treated like none, so "_rev" is left out.
    if (record.changeTag && !record.changeTag->empty()) document["_rev"] = *record.changeTag;
    document["type"] = record.recordType;
    document["zone"] = record.recordID.zoneID.zoneName;
    std::vector<std::pair<std::string, Bytes>> attachments;
    for (const auto& [key, value] : record.fields) {
        if (reservedKey(key)) refuseDocument();
        if (const auto* asset = std::get_if<CloudAsset>(&value)) {
            if (!asset->file) refuseDocument();
            attachments.emplace_back(key, readWholeFile(*asset->file));
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            document[key] = *text;
        } else if (const auto* list = std::get_if<std::vector<std::string>>(&value)) {
            document[key] = *list;
        } else if (const auto* date = std::get_if<CloudDate>(&value)) {
            document[key] = dateText(date->time);
        } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
            document[key] = *integer;
        } else if (const auto* real = std::get_if<double>(&value)) {
            document[key] = Json::real(*real);
        }
    }
    // The object always holds "_id", "type" and "zone", so it is never empty; the splice below
    // relies on that when it puts a comma before the first member.
    const std::string fields = Json::dump(document);
    if (attachments.empty()) return fields;
    // The attachments go in front as text of their own: their Base64 needs no escaping, and
    // copying megabytes through the JSON value and its writer would cost most of the time.
    std::string out = R"({"_attachments":{)";
    std::size_t size = out.size() + fields.size();
    // An estimate that saves regrowing the text; the 80 covers the wrapping around each attachment
    // and the Base64 padding.
    for (const auto& attachment : attachments) size += attachment.first.size() + attachment.second.size() / 3 * 4 + 80;
    out.reserve(size);
    bool first = true;
    for (const auto& [key, bytes] : attachments) {
        if (!first) out += ',';
        first = false;
        // The key goes through the JSON writer so that quotes or backslashes in it are escaped.
        out += Json::dump(Json::Value(key));
        out += R"(:{"content_type":"application/octet-stream","data":")";
        appendBase64(out, bytes);
        out += "\"}";
    }
    out += "},";
    out.append(fields, 1, std::string::npos);  // the fields' object without its opening brace
    return out;
}

bool hasPayload(const Json::Value& document) {
    const auto attachments = document.find("_attachments");
    // An "_attachments" that is not an object counts as no payload instead of an error.
    return attachments != document.end() && attachments->is_object() && attachments->contains(payloadAttachment);
}

CloudRecord record(const Json::Value& document, const std::string& database,
                   const std::optional<std::filesystem::path>& attachmentFile) {
    if (!document.is_object()) refuseDocument();
    // Gives a reference into `document`, not a copy, and refuses when the member is missing or not
    // text.
    const auto textMember = [&](const char* key) -> const std::string& {
        const auto found = document.find(key);
        if (found == document.end() || !found->is_string()) refuseDocument();
        return found->get_ref<const std::string&>();
    };
    CloudRecord out(textMember("type"), CloudRecordID{textMember("_id"), CloudZoneID{textMember("zone"), database}});
    out.changeTag = textMember("_rev");
    for (const auto& [key, value] : document.items()) {
        if (reservedKey(key)) continue;
        if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            // Only this field is read as a date, chosen by its name. A date under another name
            // comes back as text, and so does a "createdAt" that `parseDate` does not accept.
            if (key == "createdAt") {
                if (const auto time = parseDate(text)) {
                    out.set(key, CloudDate{*time});
                    continue;
                }
            }
            out.set(key, text);
        } else if (value.is_number_integer() && !value.is_number_unsigned()) {
            out.set(key, value.get<std::int64_t>());
        } else if (value.is_number_unsigned()) {
            // Up to 9223372036854775807 the number fits the signed integer a record holds. One
            // more would turn negative in the cast, so larger numbers become a double and may lose
            // their last digits.
            const std::uint64_t number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(INT64_MAX)) out.set(key, static_cast<std::int64_t>(number));
            else out.set(key, static_cast<double>(number));
        } else if (value.is_number_float()) {
            out.set(key, value.get<double>());
        } else if (value.is_array()) {
            std::vector<std::string> list;
            // One element that is not text drops the whole field, never just that element; an
            // empty list is kept as an empty list of texts.
            bool allText = true;
            for (const auto& element : value) {
                if (!element.is_string()) {
                    allText = false;
                    break;
                }
                list.push_back(element.get<std::string>());
            }
            if (allText) out.set(key, std::move(list));
        }
    }
    // Without a downloaded file the asset still marks that a payload exists, but `documentText`
    // refuses such a record.
    if (hasPayload(document)) out.set(std::string(payloadAttachment), CloudAsset{attachmentFile});
    return out;
}

CloudRecord recordFromText(std::string_view documentText, const std::string& database,
                   const std::optional<std::filesystem::path>& attachmentFile) {
    // Checked before parsing, so an oversized reply costs no parsing work or memory for its
    // values.
    if (documentText.size() > maximumDocumentBytes) refuseDocument();
    Json::Value document;
    try {
        document = Json::parse(documentText);
    } catch (const std::exception&) {
        // Parser errors are turned into invalidRecord, leaving callers one error for both broken
        // JSON and a wrong document.
        refuseDocument();
    }
    return record(document, database, attachmentFile);
}

}  // namespace RacerStorage::CloudDocument
