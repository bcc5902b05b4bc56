/*
 * Writes a short report when a fatal signal ends the process and logs it at a later start. One
 * overload of start gathers bundle, folder and test flag into a Launch; the other checks the
 * configuration, then calls install and collectReports in that order. install fills static buffers
 * that handleFatalSignal reads, because the handler must not allocate memory. The file suffix
 * carries a report's state between runs: it stays pending until collectReports has logged and
 * renamed it.
 */
#include "RacerServices/RacerDiagnostics.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "OrreryCore/HomeFolder.h"
#include "RacerServices/RacerServiceConfiguration.h"
#include "RacerServices/ServiceFile.h"
#include "SumvaleSupport/SumvaleDiagnostics.h"

namespace RacerServices {

namespace fs = std::filesystem;
using ConfigurationError = RacerServiceConfiguration::ConfigurationError;

namespace {

// 32 code points, each a hexadecimal digit as ICU's character properties have it (full-width
// forms included).
bool isPublicKey(std::string_view user) {
    // Decoded first, so escaped digits count as the characters they stand for.
    const auto decoded = OrreryCore::percentDecode(user);
    if (!decoded) return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(decoded->data());
    const auto length = static_cast<int32_t>(decoded->size());
    int32_t offset = 0;
    int count = 0;
    while (offset < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, offset, length, c);
        // U8_NEXT moves offset past one code point and gives a negative value for ill-formed
        // UTF-8.
        if (c < 0 || !u_isxdigit(c)) return false;
        ++count;
    }
    // Code points are counted, not bytes: 32 full-width digits take 96 bytes and still pass.
    return count == 32;
}

}  // namespace

// The URL given to dsn here is a placeholder. It is replaced once the text has passed, and a throw
// leaves no object that could expose it.
RacerDiagnosticsConfiguration::RacerDiagnosticsConfiguration(std::string_view bundleIdentifier, std::string_view text)
    : dsn(OrreryCore::Url::parse("https://invalid").value()) {
    const auto* edition = RacerServiceConfiguration::edition(bundleIdentifier);
    if (!edition) throw ConfigurationError::invalid("diagnostics bundle");
    const auto refused = [] { return ConfigurationError::invalid(std::string(RacerServiceConfiguration::crashReporterEndpointKey)); };
    const auto url = OrreryCore::Url::parse(text);
    // The path must be a slash plus this edition's project ID, so the other edition's endpoint is
    // refused. The tests for a missing URL and a missing user come before the dereferences that
    // depend on them.
    if (!url || url->scheme() != "https" || url->host() != std::string(RacerServiceConfiguration::crashReporterIngestHost) ||
        url->path() != "/" + std::string(edition->crashReporterProjectID) || url->password() || url->port() ||
        url->query() || url->fragment() || !url->user() || !isPublicKey(*url->user())) {
        throw refused();
    }
    dsn = *url;
    projectID = std::string(edition->crashReporterProjectID);
}

namespace RacerDiagnostics {
namespace {

// ---------------------------------------------------------------------------------------
// The handler. Everything it touches is prepared at start; inside it only async-signal-safe
// calls run (open, write, close, sigaction, raise), and backtrace, whose library is loaded at
// start so nothing loads inside the handler.

constexpr std::array fatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// A stack overflow leaves no room for a handler on the normal stack, so the handler gets this one.
constexpr std::size_t alternateStackSize = 64 * 1024;
alignas(16) char alternateStack[alternateStackSize];
char reportPath[4096];
char reportHeader[2048];
std::size_t reportHeaderLength = 0;
// Set by the first fatal signal and not cleared again. If writing the report raises another one,
// the handler skips the report and goes straight to the default action.
volatile sig_atomic_t handling = 0;

const char* signalName(int signal) {
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

// write may take only part of the data, so the loop goes on from where it stopped. An error or a
// zero result drops the rest, as the handler has nowhere to report it.
void writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        const auto written = ::write(fd, data, length);
        if (written <= 0) return;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

void writeText(int fd, const char* text) { writeAll(fd, text, std::strlen(text)); }

// Depends on install having filled reportPath and reportHeader. If the file can't be opened, the
// process still ends by the same signal.
void handleFatalSignal(int signal) {
    if (handling == 0) {
        handling = 1;
        // O_EXCL makes the open fail if the name exists, so an earlier report is not overwritten.
        const int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            writeText(fd, "signal: ");
            writeText(fd, signalName(signal));
            writeText(fd, "\n");
            writeAll(fd, reportHeader, reportHeaderLength);
            writeText(fd, "frames:\n");
            void* frames[64];
            const int count = ::backtrace(frames, 64);
            ::backtrace_symbols_fd(frames, count, fd);
            ::close(fd);
        }
    }
    // The process ends as it would have without us: default action, same signal.
    struct sigaction fallback {};
    // The signal is blocked while its handler runs, so the raised one stays pending and takes the
    // default action once the handler returns.
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

// Fixed width with the largest unit first, so sorting by name sorts by time. The text has 16
// characters (8 for the day, T, 6 for the time, Z) and fits the buffer with its terminator.
std::string utcStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// The buffers are filled before the handler is registered, since a signal may arrive right after
// that. A false return before the copying leaves an earlier installation as it was.
bool install(const fs::path& folder, const std::string& header) {
    // The application starts once; a second start (as in the tests) points the handler at
    // its own report.
    if (folder.empty()) return false;
    std::error_code error;
    fs::create_directories(folder, error);
    // create_directories leaves the mode of an existing folder alone, so the private mode is set
    // explicitly each time.
    if (error || ::chmod(folder.c_str(), 0700) != 0) return false;
    const auto path = (folder / (utcStamp() + "-" + std::to_string(::getpid()) + ".crash.new")).string();
    // Refused rather than cut short: a truncated path would name another file. The path needs one
    // byte for its terminator, while the header is written by its length.
    if (path.size() >= sizeof reportPath || header.size() >= sizeof reportHeader) return false;
    std::memcpy(reportPath, path.c_str(), path.size() + 1);
    std::memcpy(reportHeader, header.data(), header.size());
    reportHeaderLength = header.size();
    // Loads the unwinder now rather than inside the handler.
    void* warmUp[4];
    ::backtrace(warmUp, 4);

    // sigaltstack applies to the calling thread.
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = alternateStackSize;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = handleFatalSignal;
    sigemptyset(&action.sa_mask);
    // Without SA_ONSTACK the handler would run on the interrupted stack and the alternate one
    // would go unused.
    action.sa_flags = SA_ONSTACK;
    for (const int signal : fatalSignals) ::sigaction(signal, &action, nullptr);
    return true;
}

std::string textOr(const OrreryCore::ApplicationBundle& bundle, std::string_view key) {
    auto value = bundle.string(key);
    return value ? *value : "unknown";
}

const OrreryCore::OrreryLogger& sharedLogger() {
    static const OrreryCore::OrreryLogger logger("diagnostics");
    return logger;
}

// The two suffixes can't both match one name, as a pending name ends in ".new". Pruning therefore
// has to test for both.
constexpr std::string_view pendingSuffix = ".crash.new";
constexpr std::string_view loggedSuffix = ".crash";

bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

fs::path defaultCrashFolder(const OrreryCore::ApplicationBundle& bundle) {
    fs::path caches;
    // A relative XDG_CACHE_HOME is ignored, so the folder doesn't depend on the working directory.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
        caches = xdg;
    } else if (const auto home = OrreryCore::homeFolder()) {
        caches = *home / ".cache";
    } else {
        return {};
    }
    return caches / bundle.identifier().value_or("com.tindle.Orrery") / "Crashes";
}

// Filesystem errors go into an error code instead of being thrown; a folder that can't be listed
// yields no reports and a count of zero.
std::size_t collectReports(const fs::path& folder, const OrreryCore::OrreryLogger& logger) {
    std::error_code error;
    std::vector<fs::path> pending;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (endsWith(entry.path().filename().string(), pendingSuffix)) pending.push_back(entry.path());
    }
    // Names begin with the crash's UTC time, so they sort oldest first.
    std::sort(pending.begin(), pending.end());
    for (const auto& path : pending) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::string report = text.str();
        while (!report.empty() && report.back() == '\n') report.pop_back();
        logger.error("A crash report from an earlier run:\n" + report);
        auto logged = path;
        logged.replace_extension();  // drops ".new"
        // If the rename fails, the file keeps its pending suffix and a later start logs it again.
        fs::rename(path, logged, error);
    }
    // Listed again because the renames above changed the names.
    std::vector<fs::path> all;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const auto name = entry.path().filename().string();
        if (endsWith(name, pendingSuffix) || endsWith(name, loggedSuffix)) all.push_back(entry.path());
    }
    std::sort(all.begin(), all.end());
    // With 7 reports and 5 kept, indexes 0 and 1 are removed, the two oldest. With 5 or fewer the
    // condition fails at once; written as a sum, it can't underflow.
    for (std::size_t index = 0; index + keptReports < all.size(); ++index) fs::remove(all[index], error);
    return pending.size();
}

bool start(const Launch& launch) {
    // An exception while preparing the log is dropped, so it can't stop the launch or the crash
    // handler.
    try {
        SumvaleSupport::SumvaleDiagnostics::prepareLogging(
            launch.store ? *launch.store : *OrreryCore::DiagnosticLogStore::shared(),
            launch.defaults ? *launch.defaults : *OrreryCore::UserDefaults::standard());
    } catch (...) {
    }
    if (std::find(launch.arguments.begin(), launch.arguments.end(), disableArgument) != launch.arguments.end()) return false;
    if (launch.underTests) return false;

    const auto& logger = launch.logger ? *launch.logger : sharedLogger();
    const auto& bundle = launch.bundle ? *launch.bundle : OrreryCore::ApplicationBundle::main();
    try {
        const RacerServiceConfiguration configuration(bundle);
        // The whole service configuration has passed by now. A missing endpoint becomes empty
        // text, which the check refuses under the endpoint's key.
        const RacerDiagnosticsConfiguration diagnostics(
            configuration.bundleIdentifier, bundle.string(RacerServiceConfiguration::crashReporterEndpointKey).value_or(""));
        const auto build = textOr(bundle, "CFBundleVersion");
        // With version 1.2 and build 34 the release line ends in "@1.2+34" and the distribution
        // line holds "34".
        std::string header;
        header += "environment: " + std::string(RacerServiceConfiguration::rawValue(configuration.environment)) + "\n";
        header += "release: " + configuration.bundleIdentifier + "@" + textOr(bundle, "CFBundleShortVersionString") + "+" +
                  build + "\n";
        header += "distribution: " + build + "\n";
        header += "racer_project: " + diagnostics.projectID + "\n";
        header += "app_bundle: " + configuration.bundleIdentifier + "\n";
        // install comes first because it creates the folder that collectReports lists. This run's
        // own report doesn't exist yet, so it isn't collected.
        const bool handlerInstalled = install(launch.crashFolder, header);
        collectReports(launch.crashFolder, logger);
        logger.info(startedMessage);
        return handlerInstalled;
    } catch (const ConfigurationError& error) {
        // ConfigurationError is itself a std::exception, so its catch must stand first for the
        // failing key to reach the log.
        logger.error(invalidMessage, error);
    } catch (const std::exception&) {
        logger.error(invalidMessage);
    }
    return false;
}

void start(const std::vector<std::string>& arguments) {
    Launch launch;
    launch.arguments = arguments;
    const char* underTests = std::getenv("RACER_UNDER_TESTS");
    launch.underTests = underTests && std::string_view(underTests) == "1";
    // A family's own back end, named in its service file, counts as it does for the services.
    const auto& main = OrreryCore::ApplicationBundle::main();
    const auto applied = ServiceFile::apply(
        main.infoDictionary(), ServiceFile::path(OrreryCore::UserDefaults::configFolder(), main.identifier().value_or("com.tindle.Orrery")),
        false);
    // A refused file changes nothing. This bundle is a local that Launch only points to, so it has
    // to outlive the call to start below.
    const OrreryCore::ApplicationBundle bundle(applied.outcome == ServiceFile::Outcome::refused ? main.infoDictionary()
                                                                                                  : applied.dictionary);
    launch.bundle = &bundle;
    // Taken from the main bundle, so values from the service file can't move the folder.
    launch.crashFolder = defaultCrashFolder(main);
    start(launch);
}

}  // namespace RacerDiagnostics
}  // namespace RacerServices
