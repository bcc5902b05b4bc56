// The log store's preparation at launch and the carry-over of the older end-date switch, one
// table over a real store and user defaults in a temporary folder.

#include "SumvaleSupport/SumvaleDiagnostics.h"

#include <gtest/gtest.h>

#include "OrreryCore/tests/TestFolder.h"
#include "RavuzUzov/Base/Json.h"

namespace SumvaleSupport {
namespace {

using RavuzUzov::Json::Value;
using RavuzUzov::Timestamp;

// The store is made, and in the last row switched on, at the earlier time, while prepareLogging
// runs at launch. The two differ so that enabledAt shows which moment a row's switch-on was
// stamped with.
constexpr Timestamp launch{800'000'000.0};
constexpr Timestamp earlier{700'000'000.0};

TEST(PrepareLogging, CarriesAFutureEndDateOverAndRemovesEveryDate) {
    const struct {
        const char* name;
        // No value means the key is never written, which is not the same as a value of the wrong
        // shape. A date counts only when strictly after launch: 800003600 switches logging on,
        // while 799996400 and exactly 800000000 do not.
        std::optional<Value> legacy;
        bool onBefore;
        bool onAfter;
        std::optional<Timestamp> enabledAt;
        // True for the rows whose value is not an object with a number under "date". Such a value
        // is left in place, while a readable date is removed whether it has passed or not.
        bool keyStays;
    } cases[] = {
        {"an hour ahead", Value{{"date", launch.secondsSinceReference + 3600}}, false, true, launch, false},
        {"an hour ago", Value{{"date", launch.secondsSinceReference - 3600}}, false, false, std::nullopt, false},
        {"exactly now", Value{{"date", launch.secondsSinceReference}}, false, false, std::nullopt, false},
        {"no key", std::nullopt, false, false, std::nullopt, false},
        {"a text", Value("2030-01-01T00:00:00Z"), false, false, std::nullopt, true},
        {"a number", Value(launch.secondsSinceReference + 3600), false, false, std::nullopt, true},
        {"an object of another shape", Value{{"date", "soon"}}, false, false, std::nullopt, true},
        {"already on, ahead", Value{{"date", launch.secondsSinceReference + 3600}}, true, true, earlier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OrreryCore::Testing::TestFolder folder;
        auto defaults = std::make_shared<OrreryCore::UserDefaults>(folder / "defaults.json");
        auto clock = std::make_shared<RavuzUzov::TestClock>(earlier);
        OrreryCore::DiagnosticLogStore::Options options;
        options.folder = folder / "Logs";
        options.defaults = defaults;
        options.clock = clock;
        auto store = OrreryCore::DiagnosticLogStore::make(options);
        // This happens while the clock still reads the earlier time, so the switch-on is stamped
        // with that and not with launch.
        if (c.onBefore) {
            store->migrate();
            store->setEnabled(true);
        }
        if (c.legacy) defaults->setValue(SumvaleDiagnostics::legacyLoggingUntilKey, *c.legacy);
        clock->set(launch);

        SumvaleDiagnostics::prepareLogging(*store, *defaults, *clock);

        EXPECT_EQ(store->isEnabled(), c.onAfter);
        // Expects the time of switching on, not the end date: the row an hour ahead gives
        // 800000000, not 800003600. A store already on keeps 700000000, so carrying the date over
        // must not stamp it again.
        EXPECT_EQ(store->enabledAt(), c.enabledAt);
        EXPECT_EQ(defaults->contains(SumvaleDiagnostics::legacyLoggingUntilKey), c.keyStays);
        // Prepared: a line written while on lands in today's file.
        store->append(OrreryCore::LogLevel::info, "test", "prepared");
        // Flushed before the files are listed, so the line just appended counts. With logging off
        // the same append must leave no file.
        store->flush();
        EXPECT_EQ(!store->logFiles().empty(), c.onAfter);
        store->stop();
    }
}

}  // namespace
}  // namespace SumvaleSupport
