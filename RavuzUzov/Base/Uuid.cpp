#include "RavuzUzov/Base/Uuid.h"

#include <array>
#include <cstdint>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/JsonText.h"
#include "RavuzUzov/Base/RandomSource.h"

namespace RavuzUzov {

namespace {

// Each byte's value as a hexadecimal digit (either letter case), or -1.
constexpr std::array<std::int8_t, 256> hexDigits = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A' + 10);
    return table;
}();

// Where each byte's two digits stand in the text form 8-4-4-4-12.
constexpr std::array<std::uint8_t, 16> digitPairs = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};

}  // namespace

// Identifiers are read by the thousand when a racer's state is read (every receipt, problem
// and observation holds some), so each byte comes from a table, without a branch per digit.
std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
        return std::nullopt;
    }
    Bytes bytes{};
    int invalid = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = hexDigits[static_cast<unsigned char>(text[digitPairs[i]])];
        const int low = hexDigits[static_cast<unsigned char>(text[digitPairs[i] + 1u])];
        invalid |= high | low;  // negative once any digit is not one
        bytes[i] = static_cast<std::uint8_t>((static_cast<unsigned>(high) << 4 | static_cast<unsigned>(low)) & 0xFFu);
    }
    if (invalid < 0) return std::nullopt;
    return Uuid(bytes);
}

Uuid Uuid::v4FromBytes(Bytes bytes) {
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Uuid(bytes);
}

Uuid Uuid::v4(RandomSource& random) {
    Bytes bytes{};
    random.fill(bytes);
    return v4FromBytes(bytes);
}

namespace {

// The 36 characters of the text form, written to `out`.
void writeUuidText(const Uuid::Bytes& bytes, char* out) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < 36; ++i) out[i] = '-';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out[digitPairs[i]] = hex[bytes[i] >> 4];
        out[digitPairs[i] + 1u] = hex[bytes[i] & 0xF];
    }
}

}  // namespace

std::string Uuid::text() const {
    std::string out(36, '-');
    writeUuidText(bytes_, out.data());
    return out;
}

void fromJson(const Json::Reader& reader, Uuid& out) {
    auto parsed = Uuid::parse(reader.string());
    if (!parsed) reader.corrupted("not a UUID");
    out = *parsed;
}

Json::Value toJson(const Uuid& value) { return Json::Value(value.text()); }

// The text `toJson` above holds, quoted; it needs no escapes.
void Json::appendQuoted(std::string& out, const Uuid& id) {
    char quoted[38];
    quoted[0] = '"';
    writeUuidText(id.bytes(), quoted + 1);
    quoted[37] = '"';
    out.append(quoted, sizeof quoted);
}

}  // namespace RavuzUzov

std::size_t std::hash<RavuzUzov::Uuid>::operator()(const RavuzUzov::Uuid& id) const noexcept {
    std::size_t h = 1469598103934665603ull;
    for (const auto b : id.bytes()) h = (h ^ b) * 1099511628211ull;
    return h;
}
