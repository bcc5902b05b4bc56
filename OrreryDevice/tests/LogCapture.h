// The lines the loggers write while a capture lives, as "<level> <category> <message>".
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "OrreryCore/OrreryLogger.h"

namespace OrreryDeviceTests {

// The sink is set through a static call and cleared by the destructor, so keep only one capture
// alive at a time.
class LogCapture {
public:
    LogCapture() {
        OrreryCore::OrreryLogger::setSink([this](OrreryCore::LogLevel level, const std::string& category,
                                                 const std::string& message) {
            const std::string arrow = " \xE2\x86\x92 ";
            // Drops everything up to and including the first arrow, so that tests compare the
            // message alone; a message without one is kept whole.
            const auto at = message.find(arrow);
            const std::lock_guard lock(mutex_);
            lines_.push_back(std::string(OrreryCore::rawValue(level)) + " " + category + " " +
                             (at == std::string::npos ? message : message.substr(at + arrow.size())));
        });
    }
    ~LogCapture() { OrreryCore::OrreryLogger::setSink(std::nullopt); }

    std::vector<std::string> lines() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    // Leaves locking to lines(): the mutex is not recursive, so taking it here as well would
    // deadlock.
    std::string all() const {
        std::string text;
        for (const auto& line : lines()) text += line + "\n";
        return text;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace OrreryDeviceTests
