/*
 * Writes log entries to syslog(3) through one writer shared by the whole process.
 */
#include "OrreryCore/SystemLog.h"

#include <syslog.h>

#include <climits>

namespace OrreryCore {

namespace {

class Syslog final : public SystemLog {
public:
    void write(LogLevel level, std::string_view subsystem, std::string_view category, std::string_view text) override {
        // A string_view need not end in NUL, so each length goes along; "%.*s" takes it as an int,
        // hence the cap.
        const auto length = [](std::string_view s) { return static_cast<int>(std::min<std::size_t>(s.size(), INT_MAX)); };
        // One public text argument; the format never comes from the message.
        ::syslog(syslogPriority(level), "[%.*s %.*s] %.*s", length(subsystem), subsystem.data(), length(category),
                 category.data(), length(text), text.data());
    }
};

}  // namespace

std::shared_ptr<SystemLog> SystemLog::syslog() {
    static const auto log = std::make_shared<Syslog>();
    return log;
}

}  // namespace OrreryCore
