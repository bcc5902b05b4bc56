/*
 * Holds one identifier for the process behind a mutex. Readers get a copy made under the lock, so
 * a later setIdentifier does not disturb them. The function-local statics also let other static
 * initialisers call in early.
 */
#include "OrreryCore/MainBundle.h"

#include <mutex>

namespace OrreryCore {

namespace {

std::mutex& identifierMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& storedIdentifier() {
    static std::string identifier;
    return identifier;
}

}  // namespace

std::optional<std::string> MainBundle::identifier() {
    std::lock_guard lock(identifierMutex());
    if (storedIdentifier().empty()) return std::nullopt;
    return storedIdentifier();
}

std::string MainBundle::identifierOrDefault() { return identifier().value_or(fallbackIdentifier); }

void MainBundle::setIdentifier(std::string identifier) {
    std::lock_guard lock(identifierMutex());
    storedIdentifier() = std::move(identifier);
}

}  // namespace OrreryCore
