#pragma once
// A file-system failure as the rest of the system shows it: an error domain text and an
// integer code. Failures the callers need to tell apart use the file-error codes of the
// "NSCocoaErrorDomain" (4 no such file, 259 not a file of the expected kind, 512 unknown write
// failure, 513 no write permission, 514 invalid file name, 517 text not writable in the file's
// encoding); any other errno keeps its own number under
// "NSPOSIXErrorDomain", so a problem text always names what really went wrong.

#include <cstdint>
#include <exception>
#include <string>

#include "OrreryCore/SafeLoggable.h"

namespace OrreryCore {

struct FileError : std::exception, BridgedError {
    static constexpr const char* cocoaDomain = "NSCocoaErrorDomain";
    static constexpr const char* posixDomain = "NSPOSIXErrorDomain";

    enum Code : std::int64_t {
        noSuchFileCode = 4,
        readCorruptFileCode = 259,
        writeUnknownCode = 512,
        writeNoPermissionCode = 513,
        writeInvalidFileNameCode = 514,
        writeInapplicableStringEncodingCode = 517,
    };

    std::string domain;
    std::int64_t code = 0;

    FileError() = default;
    FileError(std::string domain, std::int64_t code);

    static FileError noSuchFile();
    // Something that is not a file of the expected kind (a folder where a file was asked for).
    static FileError readCorruptFile();
    static FileError writeUnknown();
    static FileError writeNoPermission();
    static FileError writeInvalidFileName();
    // A text that cannot be written in the file's encoding (not valid UTF-8).
    static FileError writeInapplicableStringEncoding();
    // ENOENT → 4; EACCES, EPERM, EROFS → 513; ENAMETOOLONG, ELOOP → 514; others under
    // the POSIX domain with the errno itself.
    static FileError fromErrno(int error);

    // The domain, one blank and the code: "NSCocoaErrorDomain 4". For logs and support.
    std::string description() const;
    // What a grown-up reads when a file failure ends what they asked for: one plain
    // sentence, never the domain and the code.
    std::string sentence() const;
    const char* what() const noexcept override;

    std::string errorDomain() const override { return domain; }
    std::int64_t errorCode() const override { return code; }

    friend bool operator==(const FileError& a, const FileError& b) {
        return a.domain == b.domain && a.code == b.code;
    }

private:
    std::string what_;
};

}  // namespace OrreryCore
