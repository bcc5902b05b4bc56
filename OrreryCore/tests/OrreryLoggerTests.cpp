/*
 * Follows log calls from OrreryLogger to its destinations: the system log, the sink, the recent
 * list, the day file and the console. A fake system log records what arrives, and the fixture
 * gives its loggers one shared store. The sink, the recent list and the console echo are reached
 * through static functions, so they outlive a single logger; tests that change the sink or echo
 * must put them back.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "DiagnosticLogStoreFixture.h"
#include "OrreryCore/ApplicationBundle.h"
#include "OrreryCore/OrreryError.h"
#include "OrreryCore/OrreryLogger.h"

namespace OrreryCore {
namespace {

using namespace Testing;

// One recorded entry, used for both the fake system log and the sink. The sink is not given a
// subsystem, so that field stays empty there.
struct Written {
    LogLevel level;
    std::string subsystem;
    std::string category;
    std::string text;
    friend bool operator==(const Written&, const Written&) = default;
};

class FakeSystemLog final : public SystemLog {
public:
    void write(LogLevel level, std::string_view subsystem, std::string_view category, std::string_view text) override {
        std::lock_guard lock(mutex);
        // The views are copied into strings, since the text they point to need not outlive the
        // call.
        written.push_back({level, std::string(subsystem), std::string(category), std::string(text)});
    }
    std::mutex mutex;
    std::vector<Written> written;
};

class LoggerTest : public StoreTest {
protected:
    std::shared_ptr<FakeSystemLog> systemLog = std::make_shared<FakeSystemLog>();
    std::shared_ptr<DiagnosticLogStore> store = openStore();

    // Loggers made here share the same fake log and store, so entries from two loggers end up in
    // one list in call order.
    OrreryLogger logger(std::string_view name) const { return OrreryLogger(name, "com.example.app", store, systemLog); }
    // Sinks in these tests capture local variables by reference, so one left installed would use
    // dead variables when a later test logs.
    void TearDown() override { OrreryLogger::setSink(std::nullopt); }
};

TEST_F(LoggerTest, OneComposedTextReachesEveryDestinationUnderTheCategory) {
    std::vector<Written> sunk;
    OrreryLogger::setSink([&](LogLevel level, const std::string& category, const std::string& text) {
        sunk.push_back({level, "", category, text});
    });
    const auto transport = logger("transport");
    // This must stay directly above the logging call, because the expected text contains that
    // call's line number.
    const int line = __LINE__ + 1;
    transport.warning("The service answered slowly.");
    const std::string text = "[OrreryLoggerTests.cpp:" + std::to_string(line) + "] TestBody \u2192 The service answered slowly.";

    EXPECT_EQ(systemLog->written, (std::vector<Written>{{LogLevel::warning, "com.example.app", "orrery.transport", text}}));
    EXPECT_EQ(sunk, (std::vector<Written>{{LogLevel::warning, "", "orrery.transport", text}}));
    const auto recent = OrreryLogger::recentEntries(1);
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].category, "orrery.transport");
    EXPECT_EQ(recent[0].message, text);
    // The flush comes before the read so that the line has reached the day file.
    store->flush();
    EXPECT_EQ(readFile(dayFile(kNoon)), "[WARNING] [orrery.transport] 2026-12-16 12:00:00.000000+0000 " + text + "\n");

    // An empty name still leaves the prefix and its dot.
    EXPECT_EQ(logger("").category(), "orrery.");
    EXPECT_EQ(OrreryLogger::composeText("/a/b/File.cpp", 7, "f", "m"), "[File.cpp:7] f \u2192 m");
    EXPECT_EQ(OrreryLogger::defaultSubsystem(ApplicationBundle()), "com.tindle.Orrery");
}

// Carries a domain and a code, but the expected log text shows just the type name and the code.
struct CustomDomainError : std::exception, BridgedError {
    std::string errorDomain() const override { return "com.example.custom"; }
    std::int64_t errorCode() const override { return 7; }
};
enum class PlainFailure { broken };

TEST_F(LoggerTest, ErrorsAddOnlyTheirLogSafeDescription) {
    const auto account = logger("account");
    account.error("Check-in failed.", OrreryError::status(503));
    account.error("Check-in failed.", OrreryError::transport("secret payload"));
    account.error("Saving failed.", FileError::noSuchFile());
    // The static type is only std::exception here, yet the log must still name FileError and its
    // code.
    const std::exception& caught = FileError::writeNoPermission();
    account.error("Saving failed.", caught);
    account.error("Odd.", CustomDomainError());
    account.error("Odd.", PlainFailure::broken);
    account.error("No error value.");

    std::vector<std::string> messages;
    // Cuts off the source prefix: the arrow takes three bytes in UTF-8 and the space one, hence 4.
    for (const auto& w : systemLog->written) messages.push_back(w.text.substr(w.text.find("\u2192 ") + 4));
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Check-in failed. OrreryError.status(503)",
                            "Check-in failed. OrreryError.transport",
                            "Saving failed. OrreryCore.FileError (NSCocoaErrorDomain 4)",
                            "Saving failed. OrreryCore.FileError (NSCocoaErrorDomain 513)",
                            "Odd. OrreryCore.(anonymous namespace).CustomDomainError (code 7)",
                            "Odd. OrreryCore.(anonymous namespace).PlainFailure",
                            "No error value.",
                        }));

    // A standard library error keeps its code and loses its text.
    const auto text = loggableDescription(std::filesystem::filesystem_error("secret path", std::make_error_code(std::errc::permission_denied)));
    // Only the two ends are compared, because a standard library may put the class inside an
    // inline namespace.
    EXPECT_TRUE(text.starts_with("std.")) << text;
    EXPECT_TRUE(text.ends_with("filesystem_error (code 13)")) << text;
}

// With 501 info entries and room for 500, "entry 0" drops out and "entry 1" becomes the oldest.
// The debug entries in between take up no room.
TEST_F(LoggerTest, RecentListKeepsTheNewest500AboveDebug) {
    const auto log = logger("recent");
    for (int i = 0; i < 501; ++i) {
        log.debug("debug " + std::to_string(i));
        log.info("entry " + std::to_string(i));
    }
    const auto entries = OrreryLogger::recentEntries(1000);
    ASSERT_EQ(entries.size(), 500u);
    EXPECT_TRUE(entries.front().message.ends_with("entry 1"));
    EXPECT_TRUE(entries.back().message.ends_with("entry 500"));
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.level == LogLevel::debug; }), 0);
    EXPECT_EQ(systemLog->written.size(), 1002u);  // debug still reaches the system log

    EXPECT_TRUE(OrreryLogger::recentEntries(0).empty());
    EXPECT_TRUE(OrreryLogger::recentEntries(-3).empty());
    const auto text = OrreryLogger::recentText(2);
    // Two entries give exactly one newline: it separates them and does not follow the last.
    const auto newline = text.find('\n');
    ASSERT_NE(newline, std::string::npos);
    EXPECT_EQ(text.find('\n', newline + 1), std::string::npos);
    // "2026-12-16T04:05:06Z info orrery.recent [File:line] TestBody → entry 500"
    const auto last = text.substr(newline + 1);
    // The timestamp has 20 characters and a space follows, so the level starts at index 21. The
    // size check keeps substr from throwing on a short line.
    EXPECT_EQ(last.size() > 21 ? last.substr(4, 1) + last.substr(10, 1) + last.substr(19, 2) : "", "-TZ ");
    EXPECT_TRUE(last.substr(21).starts_with("info orrery.recent [OrreryLoggerTests.cpp:")) << last;
    EXPECT_TRUE(last.ends_with("entry 500"));
    EXPECT_EQ(OrreryLogger::recentText(0), "");
}

// The recent list keeps a message as the day file does: its first 65,536 scalars, so 500
// entries stay small whatever was logged.
TEST_F(LoggerTest, RecentListKeepsWhatTheDayFileKeeps) {
    constexpr std::size_t limit = DiagnosticLogStore::messageScalarLimit;
    const std::string e = "\xc3\xa9";  // one scalar, two bytes
    const struct {
        const char* name;
        std::string message;
        std::size_t keptBytes;
    } cases[] = {
        {"short", "hello", 5},
        {"exactly the limit", std::string(limit, 'x'), limit},
        {"one over", std::string(limit + 1, 'x'), limit},
        {"two-byte scalars", [&] { std::string t; for (std::size_t i = 0; i <= limit; ++i) t += e; return t; }(), 2 * limit},
        {"malformed bytes count one each", std::string(limit + 7, '\xff'), limit},
        {"32 MiB", std::string(32u << 20, 'm'), limit},
    };
    for (const auto& c : cases) {
        const auto kept = DiagnosticLogStore::keptMessage(c.message);
        // For the two-byte row, 65,537 scalars go in and 65,536 stay, which is 131,072 bytes.
        // Counting bytes instead would keep only half of that.
        EXPECT_EQ(kept.size(), c.keptBytes) << c.name;
        EXPECT_EQ(kept, std::string_view(c.message).substr(0, c.keptBytes)) << c.name;
        // Exactly the part the day-file line holds.
        EXPECT_EQ(DiagnosticLogStore::line(LogLevel::info, "c", {}, c.message),
                  DiagnosticLogStore::line(LogLevel::info, "c", {}, kept)) << c.name;
    }
    logger("recent").info(std::string(32u << 20, 'm'));
    const auto recent = OrreryLogger::recentEntries(1);
    ASSERT_EQ(recent.size(), 1u);
    // The prefix counts towards the limit: 65,535 one-byte scalars plus the three-byte arrow make
    // 65,538 bytes.
    EXPECT_EQ(recent[0].message.size(), limit + 2);  // the "→" of the composed prefix is one scalar of three bytes
}

// The sink logs through a second logger while it is being called. Without a guard against re-entry
// that would recurse without end.
TEST_F(LoggerTest, ASinkThatLogsDoesNotCallItselfAgain) {
    int calls = 0;
    const auto inner = logger("sink");
    OrreryLogger::setSink([&](LogLevel, const std::string&, const std::string& text) {
        ++calls;
        inner.info("The sink saw: " + text.substr(0, 5));
    });
    logger("outer").info("Outer entry.");
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(systemLog->written.size(), 2u);  // the sink's own entry is still logged
    // The outer entry is at index 0, so the system log is written before the sink runs.
    EXPECT_EQ(systemLog->written[1].category, "orrery.sink");
    EXPECT_TRUE(OrreryLogger::sink().has_value());
    OrreryLogger::setSink(std::nullopt);
    EXPECT_FALSE(OrreryLogger::sink().has_value());
}

TEST_F(LoggerTest, ConsoleEchoPrintsTheDayFileForm) {
    testing::internal::CaptureStdout();
    OrreryLogger::setConsoleEcho(true);
    logger("echo").notice("Echoed.");
    OrreryLogger::setConsoleEcho(false);
    logger("echo").notice("Not echoed.");
    const auto printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(printed.starts_with("[NOTICE] [orrery.echo] ")) << printed;
    // "[NOTICE] " takes 9 characters and "[orrery.echo] " 14, so the 31-character time starts at
    // 23.
    EXPECT_TRUE(LogTimeFormat::parse(printed.substr(23, 31)).has_value()) << printed;
    EXPECT_TRUE(printed.ends_with("TestBody \u2192 Echoed.\n")) << printed;
}

// The fraction is cut towards zero, so -1.5 gives "-1s" and not "-2s"; secondsValue keeps it.
TEST(Durations, SecondsTextDropsTheFraction) {
    using namespace std::chrono_literals;
    EXPECT_EQ(secondsText(std::chrono::duration<double>(90.7)), "90s");
    EXPECT_EQ(secondsText(0s), "0s");
    EXPECT_EQ(secondsText(std::chrono::duration<double>(-1.5)), "-1s");
    EXPECT_EQ(secondsValue(1500ms), 1.5);
}

}  // namespace
}  // namespace OrreryCore
