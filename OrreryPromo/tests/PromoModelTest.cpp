#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "OrreryCore/OrreryError.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryCore/UserDefaults.h"
#include "OrreryPromo/PromoCache.h"
#include "OrreryPromo/PromoModel.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using OrreryCore::OurAppDestination;
using OrreryPromo::PromoModel;
using OrreryStandIn::CannedAnswer;
using OrreryStandIn::Fault;
using TaskTesting::await;
using Json = RavuzUzov::Json::Value;

// Registered while globals are initialised, before any test runs. GoogleTest owns the environment
// and deletes it, so the pointer exists only to make the call happen.
const auto* const promoApplication = ::testing::AddGlobalTestEnvironment(new TaskTesting::CoreApplication);

const std::string cacheKey = "Racer.production.ourApps";

// The lines logged under "orrery.promo" while it lives, as "level message".
class PromoLog {
public:
    PromoLog() {
        // The sink is shared by the whole process and holds this object's address, so one PromoLog
        // should live at a time, and the destructor must remove the sink.
        OrreryCore::OrreryLogger::setSink([this](OrreryCore::LogLevel level, const std::string& category,
                                                 const std::string& message) {
            if (category != "orrery.promo") return;
            // A space, the three UTF-8 bytes of a right arrow and a space. What stands before it
            // names the place of the call, so "… load() → Our Apps loaded: 2" at level info is
            // kept as "info Our Apps loaded: 2".
            const std::string arrow = " \xE2\x86\x92 ";
            const auto at = message.find(arrow);
            const std::lock_guard lock(mutex_);
            lines_.push_back(std::string(OrreryCore::rawValue(level)) + " " +
                             (at == std::string::npos ? message : message.substr(at + arrow.size())));
            composed_.push_back(message);
        });
    }
    ~PromoLog() { OrreryCore::OrreryLogger::setSink(std::nullopt); }
    // Returns a copy made under the lock, so the caller can go through it while further lines
    // arrive.
    std::vector<std::string> lines() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<std::string> composed() const {
        const std::lock_guard lock(mutex_);
        return composed_;
    }
    void clear() {
        const std::lock_guard lock(mutex_);
        lines_.clear();
        composed_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::string> composed_;
};

// One catalogue entry as the service sends it. The default project differs from the "sumvale" of
// the client's configuration, so such an entry is never hidden as the model's own.
Json app(const std::string& id, const std::string& project = "comet") {
    return Json{{"id", id},
                {"project", project},
                {"name", "App " + id},
                {"shortDescription", "Counting with comets"},
                {"platforms", {"macos", "ios"}},
                {"iconURL", "https://cdn.example.test/" + project + ".png"}};
}

// Uses the reader the cache uses as well, so expected apps are compared as whole values.
OrreryCore::PromotedApp decoded(const Json& value) { return RavuzUzov::Json::Reader(value).as<OrreryCore::PromotedApp>(); }

class PromoModelTest : public ::testing::Test {
protected:
    OrreryTransport::OrreryClient client() {
        // The client holds its own share of the online flag and reads it when asked, so a test can
        // switch the connection after the model is made.
        return OrreryTransport::OrreryClient(
            OrreryCore::OrreryConfiguration{"sumvale", *OrreryCore::Url::parse(standIn.baseAddress()), "sumvale-auth"},
            OrreryCore::ClientIdentity{"com.tindle.Sumvale.Kerbdash", "1.0.0", "7",
                                       OrreryCore::DistributionChannel{"mac-direct"}, OrreryCore::ClientPlatform::macos},
            std::make_shared<OrreryTransport::QtNetworkTransport>(), [online = online] { return *online; });
    }
    std::shared_ptr<PromoModel> makeModel(bool hidesThisProject = false) {
        return std::make_shared<PromoModel>(client(), defaults, cacheKey, hidesThisProject, clock);
    }
    std::vector<OrreryStandIn::RecordedRequest> catalogueRequests() const {
        std::vector<OrreryStandIn::RecordedRequest> found;
        for (auto& request : standIn.requests()) {
            // The exact path leaves out taps, whose paths go on with an app's id and "/clicks".
            if (request.path == "/sumvale/v1/apps") found.push_back(request);
        }
        return found;
    }
    // None both when nothing is stored and when the stored text cannot be read.
    std::optional<OrreryPromo::PromoCache> storedCache() const {
        const auto text = defaults->stringValue(cacheKey);
        return text ? OrreryPromo::decodePromoCache(*text) : std::nullopt;
    }
    void storeCache(const std::string& text) { defaults->setString(cacheKey, text); }

    OrreryStandIn::OrreryStandIn standIn;
    std::shared_ptr<bool> online = std::make_shared<bool>(true);
    std::shared_ptr<OrreryCore::UserDefaults> defaults = std::make_shared<OrreryCore::UserDefaults>();
    // The model keeps a pointer to this clock, so it is a member that outlives the models made in
    // a test body. The half second shows whether fractions survive.
    RavuzUzov::TestClock clock{RavuzUzov::Timestamp{800'000'000.5}};
    PromoLog log;
};

TEST_F(PromoModelTest, MakingTheModelReadsOnlyItsCache) {
    const std::string listed = RavuzUzov::Json::dump(Json::array({app("a1"), app("a2")}));
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // none: nothing stored
        std::size_t apps;
        std::optional<std::string> etag;
        std::optional<double> loadedAt;
    };
    // Each case gives the stored text and what the model must show for it. In "no list" the tag
    // must be dropped with the rest: a model that sent it without having the list could be told
    // "unchanged" and would stay empty.
    const std::vector<Case> cases{
        {"a fresh install", std::nullopt, 0, std::nullopt, std::nullopt},
        {"a whole cache", R"({"etag":"\"v7\"","apps":)" + listed + R"(,"loadedAt":100.5})", 2, "\"v7\"", 100.5},
        {"a cache without a tag", R"({"apps":)" + listed + R"(,"loadedAt":100.5})", 2, std::nullopt, 100.5},
        {"a date written as text", R"({"apps":)" + listed + R"(,"loadedAt":"2026-01-01T00:00:00Z"})", 0, std::nullopt,
         std::nullopt},
        {"no list", R"({"etag":"\"v7\"","loadedAt":100.5})", 0, std::nullopt, std::nullopt},
        {"not JSON", "{\"apps\":", 0, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->remove(cacheKey);
        if (c.stored) storeCache(*c.stored);
        const auto model = makeModel();
        EXPECT_EQ(model->apps().size(), c.apps);
        EXPECT_EQ(model->etag(), c.etag);
        // Pending and dated are opposites here, since a cache is accepted only together with its
        // date.
        EXPECT_EQ(model->isPending(), !c.loadedAt);
        EXPECT_FALSE(model->hasFailed());
        EXPECT_EQ(model->loadedAt().has_value(), c.loadedAt.has_value());
        if (c.loadedAt) {
            EXPECT_EQ(model->loadedAt()->secondsSinceReference, *c.loadedAt);
        }
        // Whatever was stored stays as it was.
        EXPECT_EQ(defaults->stringValue(cacheKey), c.stored);
    }
    // A value that is not text is no cache either, and stays.
    defaults->setValue(cacheKey, Json{{"apps", Json::array()}, {"loadedAt", 1}});
    EXPECT_TRUE(makeModel()->apps().empty());
    EXPECT_TRUE(makeModel()->isPending());
    EXPECT_TRUE(defaults->value(cacheKey)->is_object());
    // Covers every model made above, whether its cache was good, bad or absent.
    EXPECT_TRUE(standIn.requests().empty());
}

TEST_F(PromoModelTest, LoadsJoinOneRefreshAndA304KeepsTheCacheByteForByte) {
    standIn.setApps(Json::array({app("a1"), app("a2")}));
    const auto model = makeModel();
    QSignalSpy appsChanged(model.get(), &PromoModel::appsChanged);
    QSignalSpy etagChanged(model.get(), &PromoModel::etagChanged);

    // Both calls come before the main loop turns: the first queues the refresh, the second finds
    // its completion in the phase. Hence one request for two callers.
    auto first = model->load();
    auto second = model->load();
    EXPECT_TRUE(model->isPending());
    await(std::move(first));
    await(std::move(second));
    ASSERT_EQ(catalogueRequests().size(), 1u);
    EXPECT_FALSE(catalogueRequests()[0].header("If-None-Match"));
    ASSERT_EQ(model->apps().size(), 2u);
    EXPECT_EQ(model->apps()[1], decoded(app("a2")));
    EXPECT_EQ(model->etag(), standIn.appsEntityTag());
    EXPECT_FALSE(model->isPending());
    EXPECT_FALSE(model->hasFailed());
    EXPECT_EQ(model->loadedAt(), clock.now());
    // 978'307'200 seconds lie between 1970 and the reference date in 2001; with 800'000'000.5 that
    // makes 1'778'307'200.5 seconds, or this many milliseconds.
    EXPECT_EQ(model->loadedAtTime().toMSecsSinceEpoch(), 1'778'307'200'500);
    EXPECT_EQ(appsChanged.count(), 1);
    EXPECT_EQ(etagChanged.count(), 1);
    EXPECT_EQ(storedCache(), (OrreryPromo::PromoCache{model->etag(), model->apps(), clock.now()}));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"info Our Apps loaded: 2"});
    for (const auto& line : log.composed()) EXPECT_NE(line.find("] load() \xE2\x86\x92 "), std::string::npos) << line;

    // Kept to show that the unchanged answer below writes nothing: the model's date moves on by 60
    // seconds, while the stored text and the date in it stay those of the first load.
    const auto text = defaults->stringValue(cacheKey);
    const auto loadedFirst = clock.now();
    clock.advance(60);
    log.clear();
    await(model->load());
    ASSERT_EQ(catalogueRequests().size(), 2u);
    EXPECT_EQ(catalogueRequests()[1].header("If-None-Match"), standIn.appsEntityTag());
    EXPECT_EQ(model->loadedAt(), clock.now());
    EXPECT_EQ(defaults->stringValue(cacheKey), text);
    EXPECT_EQ(storedCache()->loadedAt, loadedFirst);
    // Still the counts of the first load, as neither list nor tag changed.
    EXPECT_EQ(appsChanged.count(), 1);
    EXPECT_EQ(etagChanged.count(), 1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"debug Our Apps unchanged"});
}

TEST_F(PromoModelTest, ANewListReplacesListTagAndCacheEvenWhenEmptyOrUntagged) {
    // Starts from a cache with a tag and one app, so that the answers below have something to
    // replace.
    storeCache(*OrreryPromo::encodePromoCache({"\"old\"", {decoded(app("a1"))}, RavuzUzov::Timestamp{5}}));
    const auto model = makeModel();

    standIn.scriptAnswer(CannedAnswer{200, {{"ETag", "\"empty\""}}, R"({"apps":[]})"});
    await(model->load());
    EXPECT_EQ(catalogueRequests().back().header("If-None-Match"), "\"old\"");
    EXPECT_TRUE(model->apps().empty());
    EXPECT_EQ(model->etag(), "\"empty\"");
    // An empty list is an answer like any other: it replaces the old one and is stored with its
    // tag.
    EXPECT_EQ(defaults->stringValue(cacheKey), R"({"apps":[],"etag":"\"empty\"","loadedAt":800000000.5})");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"info Our Apps loaded: 0"});

    // An answer without a tag must clear the old one; kept, it would be sent along with a list it
    // does not describe.
    standIn.scriptAnswer(CannedAnswer{200, {}, RavuzUzov::Json::dump(Json{{"apps", Json::array({app("a3")})}})});
    await(model->load());
    EXPECT_EQ(model->etag(), std::nullopt);
    EXPECT_EQ(model->apps().size(), 1u);
    const auto stored = RavuzUzov::Json::parse(*defaults->stringValue(cacheKey));
    EXPECT_FALSE(stored.contains("etag"));
    // Without a tag the next request asks unconditionally.
    await(model->load());
    EXPECT_FALSE(catalogueRequests().back().header("If-None-Match"));
}

TEST_F(PromoModelTest, AFailedRefreshKeepsListAndCacheAndTheNextOneSucceeds) {
    standIn.setApps(Json::array({app("a1")}));
    const auto cached = *OrreryPromo::encodePromoCache({"\"v0\"", {decoded(app("a0"))}, RavuzUzov::Timestamp{42}});
    struct Case {
        const char* name;
        // Qt Network 6.4 sends the request again by itself after a drop (once) and after bytes
        // that are not HTTP (three times): each attempt meets a fault.
        std::vector<Fault> faults;
        bool offline = false;
    };
    const std::vector<Case> cases{
        {"a dropped connection", {Fault::drop, Fault::drop}},
        {"503", {Fault::unavailable}},
        {"500", {Fault::internalError}},
        {"bytes that are not HTTP", {Fault::garbage, Fault::garbage, Fault::garbage, Fault::garbage}},
        {"a body that is not JSON", {Fault::malformedJSON}},
        {"offline", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored again for each case, because the successful load at the end of a round replaces
        // the cache.
        storeCache(cached);
        const auto model = makeModel();
        for (const auto fault : c.faults) standIn.scriptFault(fault);
        *online = !c.offline;
        log.clear();
        const auto before = catalogueRequests().size();
        await(model->load());
        // Every scripted fault must have been met by one request: 2 for a dropped connection, 4
        // for bytes that are not HTTP (the first try and three more). Offline has none, so nothing
        // may be sent.
        EXPECT_EQ(catalogueRequests().size() - before, c.faults.size());
        EXPECT_TRUE(model->hasFailed());
        EXPECT_FALSE(model->isPending());
        EXPECT_EQ(model->apps(), std::vector{decoded(app("a0"))});
        EXPECT_EQ(model->etag(), "\"v0\"");
        // The date belongs to the list still shown, not to the failed attempt.
        EXPECT_EQ(model->loadedAt(), RavuzUzov::Timestamp{42});
        EXPECT_EQ(defaults->stringValue(cacheKey), cached);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"debug Our Apps unavailable; the cached list stands"});

        *online = true;
        auto next = model->load();
        EXPECT_TRUE(model->hasFailed());  // still what shows while the next one runs
        EXPECT_TRUE(model->isPending());
        await(std::move(next));
        EXPECT_FALSE(model->hasFailed());
        EXPECT_EQ(model->apps(), std::vector{decoded(app("a1"))});
        EXPECT_EQ(storedCache()->apps, model->apps());
    }

    // On a fresh install a failure has no date.
    defaults->remove(cacheKey);
    const auto fresh = makeModel();
    standIn.scriptFault(Fault::unavailable);
    await(fresh->load());
    EXPECT_TRUE(fresh->hasFailed());
    EXPECT_FALSE(fresh->isPending());
    EXPECT_EQ(fresh->loadedAt(), std::nullopt);
    // Without a date the property holds an invalid QDateTime, which is how a page can tell that
    // there is none.
    EXPECT_FALSE(fresh->loadedAtTime().isValid());
    // A failure writes nothing, so the next launch is again a fresh one.
    EXPECT_FALSE(defaults->contains(cacheKey));
}

TEST_F(PromoModelTest, ASlowBodyStillArrives) {
    standIn.setApps(Json::array({app("a1")}));
    // The one scripted fault in these tests that must not end in a failed load.
    standIn.scriptFault(Fault::trickle);
    const auto model = makeModel();
    await(model->load());
    EXPECT_FALSE(model->hasFailed());
    EXPECT_EQ(model->apps().size(), 1u);
}

TEST_F(PromoModelTest, HidingThisProjectDropsOnlyItsOwnEntryFromWhatShows) {
    // The third entry differs from the client's project only in its capital letter and must stay
    // visible.
    standIn.setApps(Json::array({app("a1", "comet"), app("a2", "sumvale"), app("a3", "Sumvale")}));
    const auto hiding = makeModel(true);
    await(hiding->load());
    ASSERT_EQ(hiding->apps().size(), 3u);
    const auto visible = hiding->visibleApps();
    ASSERT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible[0].id, "a1");
    EXPECT_EQ(visible[1].id, "a3");
    // Hiding happens when the list is read, not when it is stored: the cache has all three
    // entries, and the model made next from that cache without hiding shows them all.
    EXPECT_EQ(storedCache()->apps.size(), 3u);
    EXPECT_EQ(makeModel(false)->visibleApps().size(), 3u);
}

TEST_F(PromoModelTest, ARefreshNeedsTheModelOnlyUntilItStarts) {
    standIn.setApps(Json::array({app("a1")}));
    // Released before the next turn of the main loop: the refresh ends without a request.
    auto model = makeModel();
    auto waiting = model->load();
    // The queued start holds the model only weakly, so this releases it. The waiting caller holds
    // the completion alone and still returns.
    model.reset();
    await(std::move(waiting));
    EXPECT_TRUE(catalogueRequests().empty());
    EXPECT_FALSE(defaults->contains(cacheKey));

    // Released once it started: it runs to its end and writes the cache.
    model = makeModel();
    auto running = model->load();
    // Runs the queued start, after which the refresh owns the model and waits for the network.
    QCoreApplication::processEvents();
    std::weak_ptr<PromoModel> weak = model;
    model.reset();
    EXPECT_FALSE(weak.expired());
    await(std::move(running));
    EXPECT_EQ(catalogueRequests().size(), 1u);
    EXPECT_EQ(storedCache()->apps.size(), 1u);
    // The refresh was the last owner and let go of the model when it ended.
    EXPECT_TRUE(weak.expired());
}

TEST_F(PromoModelTest, TheCacheComesBackThroughTheDefaultsFile) {
    QTemporaryDir folder;
    const std::filesystem::path file = folder.filePath("UserDefaults.json").toStdString();
    standIn.setApps(Json::array({app("a1"), app("a2")}));
    defaults = std::make_shared<OrreryCore::UserDefaults>(file);
    const auto first = makeModel();
    await(first->load());

    // A second object reads the same file, as a new launch would; the first model keeps the old
    // one.
    defaults = std::make_shared<OrreryCore::UserDefaults>(file);
    const auto second = makeModel();
    EXPECT_EQ(second->apps(), first->apps());
    EXPECT_EQ(second->etag(), first->etag());
    EXPECT_EQ(second->loadedAt(), first->loadedAt());
    EXPECT_FALSE(second->isPending());
    // The second model got everything from the file, so the only request is the first model's.
    EXPECT_EQ(catalogueRequests().size(), 1u);
}

TEST_F(PromoModelTest, TapsAreReportedOnceEachWithoutWaiting) {
    // The second id holds characters with a meaning in a URL. They must be escaped, "/" as %2F and
    // "?" as %3F, to stay within one path segment.
    standIn.setApps(Json::array({app("a1"), app("x/y?z")}));
    const auto model = makeModel();
    model->reportTap(decoded(app("a1")), OurAppDestination::testFlight);
    model->reportTap(decoded(app("x/y?z")), OurAppDestination::website);
    model->reportTap(decoded(app("gone")), OurAppDestination::appStore);
    const auto clicks = [&] {
        std::vector<OrreryStandIn::RecordedRequest> found;
        for (auto& request : standIn.requests()) {
            if (request.method == "POST") found.push_back(request);
        }
        return found;
    };
    // Nothing can be awaited, as reportTap() returns at once, so this turns the event loop until
    // the three posts and the log line of the refused one are there. The count is checked here
    // because the map below would merge repeated posts to one path.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicks().size() == 3 && !log.lines().empty(); }, 10'000));
    // Keyed by path, so the order in which the three posts arrive does not matter.
    std::map<std::string, std::string> bodies;
    for (const auto& click : clicks()) bodies[click.path] = click.body;
    EXPECT_EQ(bodies, (std::map<std::string, std::string>{
                          {"/sumvale/v1/apps/a1/clicks", R"({"destination":"testflight"})"},
                          {"/sumvale/v1/apps/x%2Fy%3Fz/clicks", R"({"destination":"website"})"},
                          {"/sumvale/v1/apps/gone/clicks", R"({"destination":"appstore"})"},
                      }));
    // Only the unknown app was refused (the stand-in answers 204 for a listed one).
    EXPECT_EQ(log.lines(), std::vector<std::string>{"debug Our Apps tap not recorded: " +
                                                    OrreryCore::loggableDescription(OrreryCore::OrreryError::status(404))});
    EXPECT_NE(log.composed()[0].find("] reportTap(on:destination:) \xE2\x86\x92 "), std::string::npos);
    // Reporting a tap does not load the list: the model is still as it was made.
    EXPECT_TRUE(model->apps().empty());
    EXPECT_TRUE(model->isPending());

    // Offline: nothing is sent, and one line says so.
    log.clear();
    *online = false;
    model->reportTap(decoded(app("a1")), OurAppDestination::website);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.lines().empty(); }, 10'000));
    ASSERT_EQ(log.lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the error's wording open.
    EXPECT_EQ(log.lines()[0].rfind("debug Our Apps tap not recorded: ", 0), 0u);
    EXPECT_EQ(clicks().size(), 3u);
}

}  // namespace
