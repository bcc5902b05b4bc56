/*
 * Builds file failures as a domain text and a code, and turns them into text for logs and for
 * people. The factories and fromErrno pick the pair; equality, description and sentence then work
 * from that pair alone. An errno with its own case becomes a Cocoa code, and the rest keep their
 * number under the POSIX domain.
 */
#include "OrreryCore/FileError.h"

#include <cerrno>
#include <system_error>

namespace OrreryCore {

// what_ is built from description(), so it must stay declared after domain and code. It is a
// snapshot: changing those fields later does not change what().
FileError::FileError(std::string domainText, std::int64_t errorCode)
    : domain(std::move(domainText)), code(errorCode), what_(description()) {}

FileError FileError::noSuchFile() { return {cocoaDomain, noSuchFileCode}; }
FileError FileError::readCorruptFile() { return {cocoaDomain, readCorruptFileCode}; }
FileError FileError::writeUnknown() { return {cocoaDomain, writeUnknownCode}; }
FileError FileError::writeNoPermission() { return {cocoaDomain, writeNoPermissionCode}; }
FileError FileError::writeInvalidFileName() { return {cocoaDomain, writeInvalidFileNameCode}; }
FileError FileError::writeInapplicableStringEncoding() { return {cocoaDomain, writeInapplicableStringEncodingCode}; }

FileError FileError::fromErrno(int error) {
    switch (error) {
        case ENOENT: return noSuchFile();
        case EACCES:
        case EPERM:
        case EROFS: return writeNoPermission();
        case ENAMETOOLONG:
        case ELOOP: return writeInvalidFileName();
        // ENOSPC, 28 on Linux, ends up here and is described as "NSPOSIXErrorDomain 28".
        default: return {posixDomain, error};
    }
}

std::string FileError::description() const { return domain + " " + std::to_string(code); }

std::string FileError::sentence() const {
    if (domain == cocoaDomain) {
        switch (code) {
            case noSuchFileCode: return "The file could not be found.";
            case writeUnknownCode: return "The file could not be saved.";
            case writeNoPermissionCode: return "There is no permission to use the file.";
            case writeInvalidFileNameCode: return "The file name is not valid.";
            case writeInapplicableStringEncodingCode: return "The text could not be saved in the file's encoding.";
            // Codes without a sentence of their own, 259 among them, leave the switch and get the
            // general sentence at the end.
            default: break;
        }
    } else if (domain == posixDomain && code > 0 && code <= 4095) {
        // The range test above keeps the cast to int lossless.
        return "A file could not be used: " + std::generic_category().message(static_cast<int>(code)) + ".";
    }
    return "A file could not be used.";
}

const char* FileError::what() const noexcept { return what_.c_str(); }

}  // namespace OrreryCore
