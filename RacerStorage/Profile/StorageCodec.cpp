/*
 * Converts dates, bytes, text sets and date maps to JSON values and back. Writers build value
 * trees that `encode` turns into text; readers take a Json::Reader and report bad input through
 * it, so the error belongs to the member at fault. decodeBase64 is the exception: it knows no
 * reader and returns nothing, which readBytes then reports. The other date readers go through the
 * first readDate, so its finite check covers them too.
 */
#include "RacerStorage/Profile/StorageCodec.h"

#include <array>
#include <cmath>

namespace RacerStorage::StorageCodec {

namespace {
// A character's index is its six-bit value, and base64Digit must stay the exact inverse: 'A' is 0,
// 'a' is 26, '0' is 52.
constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The padding sign '=' also gives -1, so decodeBase64 has to deal with valid padding before it
// calls this.
int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string encode(const Json::Value& value) {
    return Json::dump(value);
}

Json::Value date(Timestamp value) {
    return Json::real(value.secondsSinceReference);
}

Timestamp readDate(const Json::Reader& reader) {
    const double seconds = reader.real();
    if (!std::isfinite(seconds)) reader.corrupted("a date must be finite");
    return Timestamp{seconds};
}

Timestamp readDate(const Json::Reader& reader, std::string_view key) {
    return readDate(reader.field(key));
}

// Only an absent member gives an empty result; one that is present must pass the same check as a
// required date.
std::optional<Timestamp> readOptionalDate(const Json::Reader& reader, std::string_view key) {
    const auto member = reader.optionalField(key);
    if (!member) return std::nullopt;
    return readDate(*member);
}

// Packs three bytes into 24 bits and writes them as four six-bit digits. Bytes 1, 2, 3 make
// 0x010203, digits 0, 16, 8, 3, and so "AQID". A single byte 1 left at the end gives "AQ==".
std::string base64(const Bytes& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += base64Alphabet[(n >> 18) & 63];
        out += base64Alphabet[(n >> 12) & 63];
        out += base64Alphabet[(n >> 6) & 63];
        out += base64Alphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        out += base64Alphabet[(n >> 18) & 63];
        out += base64Alphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
        out += base64Alphabet[(n >> 18) & 63];
        out += base64Alphabet[(n >> 12) & 63];
        out += base64Alphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

// Empty text is valid and gives empty bytes, which is different from the nullopt of a refusal.
std::optional<Bytes> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::array<int, 4> d{};
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // Padding is accepted only in the last two places of the final group. Elsewhere '='
            // falls through to the checks below and is refused, as in "A=BC".
            if (c == '=' && last && k >= 2) {
                d[static_cast<std::size_t>(k)] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt;  // a digit after padding
            d[static_cast<std::size_t>(k)] = base64Digit(c);
            if (d[static_cast<std::size_t>(k)] < 0) return std::nullopt;
        }
        const std::uint32_t n = (static_cast<std::uint32_t>(d[0]) << 18) | (static_cast<std::uint32_t>(d[1]) << 12) |
                                (static_cast<std::uint32_t>(d[2]) << 6) | static_cast<std::uint32_t>(d[3]);
        // Bits that padding hides must be zero, so every byte string has one text.
        if (padding == 1 && (n & 0xFF) != 0) return std::nullopt;
        // "AQ==" gives 0x010000 and passes; "AR==" gives 0x011000, whose low 16 bits are not zero,
        // and is refused although its first byte is also 1.
        if (padding == 2 && (n & 0xFFFF) != 0) return std::nullopt;
        // A group yields three bytes less one for each padding sign.
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>((n >> 8) & 0xFF));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(n & 0xFF));
    }
    return out;
}

Json::Value bytes(const Bytes& value) {
    return Json::Value(base64(value));
}

Bytes readBytes(const Json::Reader& reader, std::string_view key) {
    const auto member = reader.field(key);
    auto decoded = decodeBase64(member.string());
    if (!decoded) member.corrupted("invalid Base64 text");
    return std::move(*decoded);
}

Json::Value textSet(const std::set<std::string>& set) {
    Json::Value out = Json::Value::array();
    // std::set iterates in ascending order, so the list comes out sorted without a separate step.
    for (const auto& text : set) out.push_back(text);
    return out;
}

std::set<std::string> readTextSet(const Json::Reader& reader) {
    std::set<std::string> out;
    const std::size_t n = reader.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A repeated element reads as one, as a set does.
        out.insert(reader.element(i).string());
    }
    return out;
}

Json::Value dateMap(const std::map<std::string, Timestamp>& map) {
    Json::Value out = Json::Value::object();
    for (const auto& [key, time] : map) out[key] = date(time);
    return out;
}

std::map<std::string, Timestamp> readDateMap(const Json::Reader& reader) {
    if (!reader.isObject()) reader.fail(Json::DecodeError::Kind::wrongType, "expected an object");
    std::map<std::string, Timestamp> out;
    // Each value is fetched through the reader and not taken from the raw item, because readDate
    // needs a reader to check the date and report a bad one.
    for (const auto& member : reader.value().items()) out.emplace(member.key(), readDate(reader.field(member.key())));
    return out;
}

}  // namespace RacerStorage::StorageCodec
