#pragma once
// The racer file as a document a file dialog saves or opens: its own copy of the file, the
// types it reads (both editions' racer files and plain JSON) and writes (the editions' racer
// files only), read from a path and written atomically.

#include <filesystem>
#include <string>
#include <vector>

#include "OrreryCore/FileError.h"
#include "RacerStorage/Sync/RacerProfileFile.h"
#include "RacerUI/Files/RacerFileType.h"

namespace RacerUI {

struct RacerProfileDocument {
    RacerStorage::RacerProfileFile file;

    // Space, street, JSON.
    static std::vector<RacerFileType> readableContentTypes();
    // Space, street.
    static std::vector<RacerFileType> writableContentTypes();

    // The document of the file at `path`: something that is not a regular file (a folder) is
    // FileError::readCorruptFile(); a file that cannot be read, the FileError of its errno; the
    // bytes' own refusals (RacerProfileTransferError) pass unchanged.
    static RacerProfileDocument read(const std::filesystem::path& path);

    // The file's bytes (encodeProfileFile); its errors pass unchanged.
    std::string bytes() const;
    // Encodes first, then writes the bytes to `target` atomically with the permissions of any
    // new file (the umask's): nothing is written when either fails, and the failure is thrown.
    void write(const std::filesystem::path& target) const;
};

}  // namespace RacerUI
