#pragma once
// The application's bundle as the service code reads it: an identifier and the
// information dictionary. The running application's dictionary is compiled in from
// config/Info.json; tests and callers that check other dictionaries build their own.

#include <optional>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/Json.h"

namespace OrreryCore {

class ApplicationBundle {
public:
    // A bundle without an information dictionary (and so without an identifier).
    ApplicationBundle();
    // A bundle with this dictionary; anything but a JSON object counts as no dictionary.
    explicit ApplicationBundle(RavuzUzov::Json::Value infoDictionary);

    // The running application. Its dictionary is part of the program, so a resource that
    // is not a JSON object is a build fault and stops the process at first use.
    static const ApplicationBundle& main();

    // "CFBundleIdentifier" when it holds a text.
    std::optional<std::string> identifier() const;
    // The value under `key`, or nullptr when the key is absent.
    const RavuzUzov::Json::Value* value(std::string_view key) const;
    // The value under `key` when it is a text; absent for any other kind.
    std::optional<std::string> string(std::string_view key) const;
    const RavuzUzov::Json::Value& infoDictionary() const { return info_; }

    // A setting of the running application that the program cannot do without: a
    // missing or empty text stops the process with a message naming the key.
    static std::string requiredSetting(std::string_view key);

private:
    RavuzUzov::Json::Value info_;
};

}  // namespace OrreryCore
