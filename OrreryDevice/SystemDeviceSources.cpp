/*
 * Gives each fact a lambda that looks it up when called, so building the table opens no file and
 * reaches no keyring. The file-based facts share one size-limited reader.
 */
#include "OrreryDevice/SystemDeviceSources.h"

#include <fstream>
#include <iterator>
#include <sys/utsname.h>

#include <QLocale>

#include "OrreryCore/OrreryToken.h"
#include "OrreryDevice/SecretServiceKeychain.h"
#include "RavuzUzov/Base/Uuid.h"

namespace OrreryDevice {

namespace {
// Returns at most limit bytes. Only a file that cannot be opened gives nullopt; an empty one gives
// an empty string. A short read is normal here, so gcount, not the stream state, sets the final
// length.
std::optional<std::string> fileText(const char* path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    text.resize(limit);
    in.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}
}  // namespace

DeviceIdentity::Sources systemDeviceSources() {
    DeviceIdentity::Sources sources;
    sources.machineID = [] { return fileText("/etc/machine-id", 64); };
    sources.productName = [] { return fileText("/sys/class/dmi/id/product_name", 256); };
    sources.osRelease = []() -> std::optional<std::string> {
        // The second path is tried only when the first cannot be opened; an empty first file is
        // still returned.
        if (auto text = fileText("/etc/os-release", 16 * 1024)) return text;
        return fileText("/usr/lib/os-release", 16 * 1024);
    };
    sources.kernelRelease = [] {
        utsname names{};
        return uname(&names) == 0 ? std::string(names.release) : std::string();
    };
    sources.localeName = [] { return QLocale::system().name().toStdString(); };
    sources.keychain = [] { return secretServiceKeychainCalls(); };
    sources.randomUUID = [] { return RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()).text(); };
    return sources;
}

}  // namespace OrreryDevice
