#include "OrreryCore/FileError.h"

#include <cerrno>

namespace OrreryCore {

FileError::FileError(std::string domainText, std::int64_t errorCode)
    : domain(std::move(domainText)), code(errorCode), what_(description()) {}

FileError FileError::noSuchFile() { return {cocoaDomain, noSuchFileCode}; }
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
        default: return {posixDomain, error};
    }
}

std::string FileError::description() const { return domain + " " + std::to_string(code); }

const char* FileError::what() const noexcept { return what_.c_str(); }

}  // namespace OrreryCore
