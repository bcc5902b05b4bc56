/*
 * Gives access to an information dictionary that is always a JSON object, possibly an empty one.
 * Lookups go through value, and string narrows them to texts. The running application's dictionary
 * is parsed once in main, where a failure ends the process, and requiredSetting builds on that.
 */
#include "OrreryCore/ApplicationBundle.h"

#include <cstdio>
#include <cstdlib>

#include "OrreryCore/ApplicationInfoResource.h"
#include "RavuzUzov/Base/Json.h"

namespace OrreryCore {

using RavuzUzov::Json::Value;

ApplicationBundle::ApplicationBundle() : info_(Value::object()) {}

ApplicationBundle::ApplicationBundle(Value infoDictionary)
    : info_(infoDictionary.is_object() ? std::move(infoDictionary) : Value::object()) {}

const ApplicationBundle& ApplicationBundle::main() {
    static const ApplicationBundle bundle = [] {
        Value info;
        try {
            info = RavuzUzov::Json::parse(detail::applicationInfoJSON);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "The application information resource cannot be read: %s\n", error.what());
            std::abort();
        }
        if (!info.is_object()) {
            std::fprintf(stderr, "The application information resource is not a JSON object\n");
            std::abort();
        }
        return ApplicationBundle(std::move(info));
    }();
    return bundle;
}

std::optional<std::string> ApplicationBundle::identifier() const { return string("CFBundleIdentifier"); }

// The pointer refers into this bundle's own dictionary and must not outlive the bundle.
const Value* ApplicationBundle::value(std::string_view key) const {
    const auto it = info_.find(key);
    return it == info_.end() ? nullptr : &*it;
}

std::optional<std::string> ApplicationBundle::string(std::string_view key) const {
    const Value* found = value(key);
    // Other kinds are not converted: a number 42 gives no text, not "42".
    if (found == nullptr || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::string ApplicationBundle::requiredSetting(std::string_view key) {
    auto text = main().string(key);
    if (!text || text->empty()) {
        // A string_view need not end in a null character, so the length is passed along with the
        // data.
        std::fprintf(stderr, "The application information resource lacks the setting \"%.*s\"\n",
                     static_cast<int>(key.size()), key.data());
        std::abort();
    }
    return *text;
}

}  // namespace OrreryCore
