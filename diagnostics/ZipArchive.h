#pragma once
// The support archive's ZIP form, written by our own code because every byte of it is
// fixed: stored (uncompressed) entries with UTF-8 names (flag 0x0800), dated 1980-01-01
// 00:00:00 (time 0, date 0x0021), no extra fields, comments, data descriptors or ZIP64
// records; little-endian numbers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace OrreryDiagnostics::ZipArchive {

struct Entry {
    std::string name;   // UTF-8, at most 65,535 bytes
    std::string bytes;  // the entry's content, stored as it is

    friend bool operator==(const Entry&, const Entry&) = default;
};

// The size of the archive `write` makes: 22 + Σ(bytes + 2 × name + 76).
std::uint64_t size(const std::vector<Entry>& entries);

// Local records, central directory, end record. The caller keeps to at most 65,535
// entries and an archive below 4 GiB.
std::string write(const std::vector<Entry>& entries);

// The ZIP format's CRC-32 (reflected polynomial 0xEDB88320, start 0xFFFFFFFF, final
// complement); 0 for no bytes.
std::uint32_t crc32(std::string_view bytes);

}  // namespace OrreryDiagnostics::ZipArchive
