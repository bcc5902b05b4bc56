#pragma once
// The one logger of the whole system. A component makes a value with a short name
// ("storage", "transport"), keeps it or builds it on the spot, and logs from any thread.
// One call composes "[File.cpp:42] function → message" once, writes it to the system log
// under the application's subsystem and the category "orrery." + name, keeps it (cut as
// the day file cuts it) in a process-wide list of the 500 most recent entries above debug
// level, hands it to the
// diagnostic log store (which writes it to the day file while diagnostic logging is on),
// to an installed sink and, while the console echo is on, to standard output. Logging
// never fails, never throws and never waits for a disk.

#include <chrono>
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "OrreryCore/LogLevel.h"
#include "OrreryCore/SafeLoggable.h"
#include "OrreryCore/SystemLog.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace OrreryCore {

class ApplicationBundle;
class DiagnosticLogStore;
struct DiagnosticLogMigration;

struct DiagnosticLogEntry {
    RavuzUzov::Timestamp at;
    LogLevel level = LogLevel::info;
    std::string category;
    std::string message;  // the composed text

    friend bool operator==(const DiagnosticLogEntry&, const DiagnosticLogEntry&) = default;
};

struct DiagnosticLog {
    std::vector<DiagnosticLogEntry> entries;  // oldest first

    friend bool operator==(const DiagnosticLog&, const DiagnosticLog&) = default;
};

// The log-safe text of an error: its safeDescription when it has one; else its qualified
// type name ("OrreryCore.FileError"), followed by " (domain code)" for an error of a known
// platform domain or " (code N)" for another domain when it carries a domain and code.
// Nothing else of the error (its message above all) is read.
std::string loggableDescription(const std::exception& error);
std::string qualifiedTypeName(const std::type_info& type);
std::string describeDomainAndCode(const std::string& typeName, const BridgedError& error);

template <class E>
std::string loggableDescription(const E& error) {
    if constexpr (requires { { error.safeDescription() } -> std::convertible_to<std::string>; }) {
        return error.safeDescription();
    } else if constexpr (std::is_base_of_v<std::exception, E>) {
        return loggableDescription(static_cast<const std::exception&>(error));
    } else if constexpr (std::is_base_of_v<BridgedError, E>) {
        return describeDomainAndCode(qualifiedTypeName(typeid(error)), error);
    } else {
        return qualifiedTypeName(typeid(error));
    }
}

// Whole seconds, the fraction dropped toward zero, followed by "s": 90.7 s gives "90s".
template <class Rep, class Period>
std::string secondsText(std::chrono::duration<Rep, Period> duration) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(duration).count()) + "s";
}
template <class Rep, class Period>
double secondsValue(std::chrono::duration<Rep, Period> duration) {
    return std::chrono::duration<double>(duration).count();
}

class OrreryLogger {
public:
    using Level = LogLevel;
    using Sink = std::function<void(LogLevel level, const std::string& category, const std::string& message)>;

    static constexpr std::size_t recentEntryLimit = 500;
    static constexpr const char* fallbackSubsystem = "com.tindle.Orrery";

    // `store` defaults to DiagnosticLogStore::shared(), `systemLog` to syslog(3).
    explicit OrreryLogger(std::string_view name, std::optional<std::string> subsystem = std::nullopt,
                          std::shared_ptr<DiagnosticLogStore> store = nullptr, std::shared_ptr<SystemLog> systemLog = nullptr);

    // The running application's bundle identifier, or "com.tindle.Orrery".
    static std::string defaultSubsystem();
    static std::string defaultSubsystem(const ApplicationBundle& bundle);

    const std::string& category() const { return category_; }
    const std::string& subsystem() const { return subsystem_; }
    const std::shared_ptr<DiagnosticLogStore>& diagnosticStore() const { return diagnosticStore_; }

    void debug(std::string_view message, const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
               int line = __builtin_LINE()) const {
        log(LogLevel::debug, message, file, function, line);
    }
    void info(std::string_view message, const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
              int line = __builtin_LINE()) const {
        log(LogLevel::info, message, file, function, line);
    }
    void notice(std::string_view message, const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
                int line = __builtin_LINE()) const {
        log(LogLevel::notice, message, file, function, line);
    }
    void warning(std::string_view message, const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
                 int line = __builtin_LINE()) const {
        log(LogLevel::warning, message, file, function, line);
    }
    void error(std::string_view message, const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
               int line = __builtin_LINE()) const {
        log(LogLevel::error, message, file, function, line);
    }
    // The message, one blank and the error's log-safe description.
    template <class E>
        requires(!std::is_convertible_v<const E&, const char*>)
    void error(std::string_view message, const E& failure, const char* file = __builtin_FILE(),
               const char* function = __builtin_FUNCTION(), int line = __builtin_LINE()) const {
        std::string text;
        try {
            text = std::string(message) + " " + loggableDescription(failure);
        } catch (...) {
            text = std::string(message);
        }
        log(LogLevel::error, text, file, function, line);
    }

    // "[" + last path component of the file + ":" + line + "] " + function + " → " + message.
    static std::string composeText(std::string_view file, int line, std::string_view function, std::string_view message);

    // The last max(limit, 0) entries of the recent list, oldest first.
    static std::vector<DiagnosticLogEntry> recentEntries(std::int64_t limit);
    // The same entries, one a line: "2026-12-16T04:05:06Z info orrery.storage text".
    static std::string recentText(std::int64_t limit);

    static std::optional<Sink> sink();
    static void setSink(std::optional<Sink> sink);
    static void setConsoleEcho(bool on);

    static void migrateSharedStore();
    static void migrateSharedStore(const DiagnosticLogMigration& migration);
    static void flushSharedStore();

private:
    void log(LogLevel level, std::string_view message, const char* file, const char* function, int line) const;

    std::shared_ptr<SystemLog> systemLog_;
    std::shared_ptr<DiagnosticLogStore> diagnosticStore_;
    std::string category_;
    std::string subsystem_;
};

}  // namespace OrreryCore
