/*
 * Stores bytes through a temporary file that takes the destination's name only after it has been
 * synced and closed. The size and digest returned are computed from the bytes in memory.
 */
#include "diagnostics/DiagnosticFile.h"

#include <cerrno>

#include "OrreryCore/FileError.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/PosixFiles.h"

namespace OrreryDiagnostics {

namespace fs = std::filesystem;
using namespace OrreryCore::PosixFiles;

DiagnosticFile DiagnosticFile::write(std::string_view bytes, const fs::path& destination, OrreryCore::FileSystem* files) {
    OrreryCore::FileSystem& fileSystem = files ? *files : realFiles();
    const fs::path folder = destination.has_parent_path() ? destination.parent_path() : fs::path(".");
    // A rename cannot cross file systems, hence the same folder: "report.txt" gives
    // ".report.txt.XXXXXX".
    std::string temporary = (folder / ("." + destination.filename().string() + ".XXXXXX")).string();
    const int fd = fileSystem.createTemporary(temporary);
    if (fd < 0) throwErrno();
    bool open = true;
    try {
        writeAll(fileSystem, fd, bytes.data(), bytes.size());
        if (fileSystem.sync(fd) != 0) throwErrno();
        // Cleared before the call, so a failing close does not make the handler close the
        // descriptor twice.
        open = false;
        if (fileSystem.close(fd) != 0) throwErrno();
    } catch (const OrreryCore::FileError&) {
        if (open) fileSystem.close(fd);
        fileSystem.unlink(temporary);
        throw;
    }
    if (fileSystem.rename(temporary, destination) != 0) {
        // Read before unlink, which may overwrite errno.
        const auto error = OrreryCore::FileError::fromErrno(errno);
        fileSystem.unlink(temporary);
        throw error;
    }
    if (fileSystem.syncFolder(folder) != 0) throwErrno();
    return {destination, static_cast<std::int64_t>(bytes.size()), OrreryCore::OrreryToken::sha256Hex(bytes)};
}

}  // namespace OrreryDiagnostics
