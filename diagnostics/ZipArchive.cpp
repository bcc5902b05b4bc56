/*
 * Builds a whole ZIP archive in memory, in one pass over the entries and a second one for the
 * directory. The first pass writes each header and content and remembers its checksum and offset;
 * the second repeats those values in the central directory, and the end record then points to that
 * directory. size must add up exactly what write appends, as write reserves that much beforehand.
 */
#include "diagnostics/ZipArchive.h"

#include <array>

namespace OrreryDiagnostics::ZipArchive {

namespace {

constexpr std::uint16_t version = 20;
constexpr std::uint16_t utf8Names = 0x0800;
constexpr std::uint16_t stored = 0;
constexpr std::uint16_t midnight = 0;
constexpr std::uint16_t january1st1980 = 0x0021;
constexpr std::uint64_t localHeaderSize = 30;
constexpr std::uint64_t centralHeaderSize = 46;
constexpr std::uint64_t endRecordSize = 22;

// The table gives exactly the bit-by-bit value, eight bits per lookup.
constexpr std::array<std::uint32_t, 256> crcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // A set low bit means the polynomial is mixed in after the shift; eight rounds handle one
        // byte.
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

void put16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed.
    for (const char b : bytes) c = crcTable[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint64_t size(const std::vector<Entry>& entries) {
    std::uint64_t total = endRecordSize;
    for (const auto& entry : entries) {
        // The name counts twice because both headers carry it. One entry with a 5-byte name and 5
        // bytes of content gives 22 + 5 + 10 + 30 + 46 = 113.
        total += entry.bytes.size() + 2 * entry.name.size() + localHeaderSize + centralHeaderSize;
    }
    return total;
}

std::string write(const std::vector<Entry>& entries) {
    std::string out;
    out.reserve(size(entries));
    struct Written {
        std::uint32_t crc;
        std::uint32_t offset;
    };
    std::vector<Written> written;
    written.reserve(entries.size());
    for (const auto& entry : entries) {
        const std::uint32_t crc = crc32(entry.bytes);
        // Taken before the header is appended, so the offset points at the entry's signature; the
        // first entry has 0.
        written.push_back({crc, static_cast<std::uint32_t>(out.size())});
        // Low byte first, this comes out as "PK" followed by 3 and 4.
        put32(out, 0x04034B50);
        put16(out, version);
        put16(out, utf8Names);
        put16(out, stored);
        put16(out, midnight);
        put16(out, january1st1980);
        put32(out, crc);
        // Compressed and uncompressed size are equal because the content is stored.
        put32(out, static_cast<std::uint32_t>(entry.bytes.size()));
        put32(out, static_cast<std::uint32_t>(entry.bytes.size()));
        put16(out, static_cast<std::uint16_t>(entry.name.size()));
        put16(out, 0);
        out.append(entry.name);
        out.append(entry.bytes);
    }
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        put32(out, 0x02014B50);
        // The directory has two version fields, the one that made the entry and the one needed to
        // read it; the local header has only the second.
        put16(out, version);
        put16(out, version);
        put16(out, utf8Names);
        put16(out, stored);
        put16(out, midnight);
        put16(out, january1st1980);
        put32(out, written[i].crc);
        put32(out, static_cast<std::uint32_t>(entry.bytes.size()));
        put32(out, static_cast<std::uint32_t>(entry.bytes.size()));
        put16(out, static_cast<std::uint16_t>(entry.name.size()));
        put16(out, 0);  // extra field
        put16(out, 0);  // comment
        put16(out, 0);  // disk number start
        put16(out, 0);  // internal attributes
        put32(out, 0);  // external attributes
        put32(out, written[i].offset);
        out.append(entry.name);
    }
    // Measured before the end record is appended, so that record is not counted.
    const auto directorySize = static_cast<std::uint32_t>(out.size() - directoryOffset);
    put32(out, 0x06054B50);
    put16(out, 0);
    put16(out, 0);
    // Entries on this disk, then entries in all; the same for an archive in one piece.
    put16(out, static_cast<std::uint16_t>(entries.size()));
    put16(out, static_cast<std::uint16_t>(entries.size()));
    put32(out, directorySize);
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

}  // namespace OrreryDiagnostics::ZipArchive
