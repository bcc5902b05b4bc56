#include "RavuzUzov/Base/Uuid.h"

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/RandomSource.h"

namespace RavuzUzov {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
constexpr bool isHyphenPosition(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }
}  // namespace

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    Bytes bytes{};
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isHyphenPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        const int v = hexValue(text[i]);
        if (v < 0) return std::nullopt;
        bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] | (nibble % 2 == 0 ? v << 4 : v));
        ++nibble;
    }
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

std::string Uuid::text() const {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(hex[bytes_[i] >> 4]);
        out.push_back(hex[bytes_[i] & 0xF]);
    }
    return out;
}

void fromJson(const Json::Reader& reader, Uuid& out) {
    auto parsed = Uuid::parse(reader.string());
    if (!parsed) reader.corrupted("not a UUID");
    out = *parsed;
}

Json::Value toJson(const Uuid& value) { return Json::Value(value.text()); }

}  // namespace RavuzUzov

std::size_t std::hash<RavuzUzov::Uuid>::operator()(const RavuzUzov::Uuid& id) const noexcept {
    std::size_t h = 1469598103934665603ull;
    for (const auto b : id.bytes()) h = (h ^ b) * 1099511628211ull;
    return h;
}
