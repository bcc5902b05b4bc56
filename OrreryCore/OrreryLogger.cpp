#include "OrreryCore/OrreryLogger.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <system_error>

#include "OrreryCore/ApplicationBundle.h"
#include "OrreryCore/DiagnosticLogStore.h"
#include "OrreryCore/LogLineFormat.h"
#include "OrreryCore/LogTimeFormat.h"

namespace OrreryCore {

namespace {

// Process-wide state shared by every logger value, each piece behind its own lock and
// created on first use.
struct RecentList {
    std::mutex mutex;
    std::deque<DiagnosticLogEntry> entries;
};

RecentList& recentList() {
    static auto* const list = new RecentList;  // never destroyed: logging may run while the process exits
    return *list;
}

struct SinkBox {
    std::mutex mutex;
    std::optional<OrreryLogger::Sink> sink;
};

SinkBox& sinkBox() {
    static auto* const box = new SinkBox;  // never destroyed: logging may run while the process exits
    return *box;
}

struct ConsoleEcho {
    std::mutex mutex;
    bool on = false;
};

ConsoleEcho& consoleEcho() {
    static auto* const echo = new ConsoleEcho;  // never destroyed: logging may run while the process exits
    return *echo;
}

// Set while this thread runs the sink: an entry the sink logs itself goes everywhere else
// but is not handed back to the sink, which would call itself without end.
thread_local bool insideSink = false;

const char* const kKnownDomains[] = {"NSCocoaErrorDomain", "NSURLErrorDomain", "NSPOSIXErrorDomain",
                                     "NSOSStatusErrorDomain", "NSMachErrorDomain"};

std::vector<DiagnosticLogEntry> lastEntries(const std::deque<DiagnosticLogEntry>& entries, std::int64_t limit) {
    const auto count = static_cast<std::size_t>(std::max<std::int64_t>(limit, 0));
    const auto from = entries.size() > count ? entries.size() - count : 0;
    return {entries.begin() + static_cast<std::ptrdiff_t>(from), entries.end()};
}

}  // namespace

std::string qualifiedTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Module and type joined by "." as everywhere else in the log.
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) name.replace(at, 2, ".");
    return name;
}

std::string describeDomainAndCode(const std::string& typeName, const BridgedError& error) {
    const auto domain = error.errorDomain();
    const auto code = std::to_string(error.errorCode());
    for (const char* known : kKnownDomains) {
        if (domain == known) return typeName + " (" + domain + " " + code + ")";
    }
    return typeName + " (code " + code + ")";
}

std::string loggableDescription(const std::exception& error) {
    if (const auto* safe = dynamic_cast<const SafeLoggable*>(&error)) return safe->safeDescription();
    const auto typeName = qualifiedTypeName(typeid(error));
    if (const auto* bridged = dynamic_cast<const BridgedError*>(&error)) return describeDomainAndCode(typeName, *bridged);
    // The standard library's own errors with a domain and a code (file-system errors among
    // them): the category is the domain, which is none of the known ones.
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        return typeName + " (code " + std::to_string(system->code().value()) + ")";
    }
    return typeName;
}

OrreryLogger::OrreryLogger(std::string_view name, std::optional<std::string> subsystem, std::shared_ptr<DiagnosticLogStore> store,
                           std::shared_ptr<SystemLog> systemLog)
    : systemLog_(systemLog ? std::move(systemLog) : SystemLog::syslog()),
      diagnosticStore_(store ? std::move(store) : DiagnosticLogStore::shared()),
      category_("orrery." + std::string(name)),
      subsystem_(subsystem ? std::move(*subsystem) : defaultSubsystem()) {}

std::string OrreryLogger::defaultSubsystem() { return defaultSubsystem(ApplicationBundle::main()); }

std::string OrreryLogger::defaultSubsystem(const ApplicationBundle& bundle) {
    return bundle.identifier().value_or(fallbackSubsystem);
}

std::string OrreryLogger::composeText(std::string_view file, int line, std::string_view function, std::string_view message) {
    const auto slash = file.rfind('/');
    if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
    std::string text;
    text.reserve(file.size() + function.size() + message.size() + 24);
    text += '[';
    text += file;
    text += ':';
    text += std::to_string(line);
    text += "] ";
    text += function;
    text += " \u2192 ";
    text += message;
    return text;
}

void OrreryLogger::log(LogLevel level, std::string_view message, const char* file, const char* function, int line) const {
    try {
        const auto text = composeText(file ? file : "", line, function ? function : "", message);

        systemLog_->write(level, subsystem_, category_, text);

        if (level != LogLevel::debug) {
            auto& list = recentList();
            std::lock_guard lock(list.mutex);
            // Kept as the day file keeps it: 500 whole messages of any size could hold
            // hundreds of MiB.
            list.entries.push_back({RavuzUzov::Timestamp::fromSystem(std::chrono::system_clock::now()), level, category_,
                                    std::string(LogLineFormat::keptMessage(text))});
            while (list.entries.size() > recentEntryLimit) list.entries.pop_front();
        }

        diagnosticStore_->append(level, category_, text);

        if (!insideSink) {
            std::optional<Sink> current;
            {
                auto& box = sinkBox();
                std::lock_guard lock(box.mutex);
                current = box.sink;
            }
            if (current && *current) {
                insideSink = true;
                try {
                    (*current)(level, category_, text);
                } catch (...) {
                    // A failing sink never reaches the caller.
                }
                insideSink = false;
            }
        }

        bool echo = false;
        {
            auto& console = consoleEcho();
            std::lock_guard lock(console.mutex);
            echo = console.on;
        }
        if (echo) {
            const auto now = std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
            const auto printed = LogLineFormat::line(level, category_, now, text);
            std::fwrite(printed.data(), 1, printed.size(), stdout);
        }
    } catch (...) {
        // Logging never fails its caller.
    }
}

std::vector<DiagnosticLogEntry> OrreryLogger::recentEntries(std::int64_t limit) {
    auto& list = recentList();
    std::lock_guard lock(list.mutex);
    return lastEntries(list.entries, limit);
}

std::string OrreryLogger::recentText(std::int64_t limit) {
    auto& list = recentList();
    std::lock_guard lock(list.mutex);
    std::string text;
    for (const auto& entry : lastEntries(list.entries, limit)) {
        if (!text.empty()) text += '\n';
        // ISO 8601 in UTC without a fraction: the first 19 characters of the time text
        // with "T" between date and time.
        auto time = LogTimeFormat::text(entry.at).substr(0, 19);
        time[10] = 'T';
        text += time;
        text += "Z ";
        text += rawValue(entry.level);
        text += ' ';
        text += entry.category;
        text += ' ';
        text += entry.message;
    }
    return text;
}

std::optional<OrreryLogger::Sink> OrreryLogger::sink() {
    auto& box = sinkBox();
    std::lock_guard lock(box.mutex);
    return box.sink;
}

void OrreryLogger::setSink(std::optional<Sink> sink) {
    auto& box = sinkBox();
    std::lock_guard lock(box.mutex);
    box.sink = std::move(sink);
}

void OrreryLogger::setConsoleEcho(bool on) {
    auto& console = consoleEcho();
    std::lock_guard lock(console.mutex);
    console.on = on;
}

void OrreryLogger::migrateSharedStore() { DiagnosticLogStore::shared()->migrate(); }

void OrreryLogger::migrateSharedStore(const DiagnosticLogMigration& migration) {
    DiagnosticLogStore::shared()->migrate(migration);
}

void OrreryLogger::flushSharedStore() { DiagnosticLogStore::shared()->flush(); }

}  // namespace OrreryCore
