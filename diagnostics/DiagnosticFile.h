#pragma once
// A finished report file: where it was written, how many bytes, and their SHA-256.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "OrreryCore/FileSystem.h"

namespace OrreryDiagnostics {

struct DiagnosticFile {
    std::filesystem::path url;
    std::int64_t byteCount = 0;
    std::string sha256;  // 64 lower-case hexadecimal digits

    // Writes the bytes into a temporary file beside the destination, brings it to
    // storage, renames it over the destination and brings the folder to storage, so a
    // reader never sees a partial file. A failure throws its FileError and leaves a file
    // already at the destination whole. Through `files` (the real file system when null).
    static DiagnosticFile write(std::string_view bytes, const std::filesystem::path& destination,
                                OrreryCore::FileSystem* files = nullptr);

    friend bool operator==(const DiagnosticFile&, const DiagnosticFile&) = default;
};

}  // namespace OrreryDiagnostics
