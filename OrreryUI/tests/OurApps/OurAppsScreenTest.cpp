// The Our Apps screen's and card's decisions: the content by the catalogue's state, the
// running app's own card, what a pressed button does with a recording opener, the platform
// line to the byte, the hints, the button arrangement, the header by text size, the grid's
// columns and the scheme's table.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "OrreryUI/OurApps/OurAppRow.h"
#include "OrreryUI/OurApps/OurAppsScreen.h"

namespace {

using OrreryCore::OurAppAction;
using OrreryCore::OurAppDestination;
using OrreryCore::PromotedApp;
using OrreryCore::Url;
namespace Screen = OrreryUI::OurAppsScreen;
namespace Row = OrreryUI::OurAppRow;

// The parse result is dereferenced unchecked, so pass only text that parses as an address.
Url url(const char* text) { return *Url::parse(text); }

// Without an argument the app has no bundle identifier at all, which is not the same as an empty
// one; the tests on the running app use both.
PromotedApp app(std::optional<std::string> bundleID = std::nullopt) {
    PromotedApp a;
    a.id = "comet";
    a.project = "comet";
    a.name = "Comet Count";
    a.shortDescription = "Counting with comets";
    a.platforms = {"macos"};
    a.bundleID = std::move(bundleID);
    return a;
}

TEST(OurAppsScreen, ContentFollowsTheListThePhaseAndTheFailure) {
    // The table fixes an order of precedence: known apps win over everything, then a pending
    // request, then a failure. Only when none of the three holds is the list called empty.
    const struct {
        bool apps, pending, failed;
        Screen::Content expected;
    } cases[] = {
        {true, false, false, Screen::Content::grid},
        {true, true, false, Screen::Content::grid},
        {true, false, true, Screen::Content::grid},  // a failed refresh keeps the known cards, with no notice
        {false, true, false, Screen::Content::placeholder},
        {false, true, true, Screen::Content::placeholder},  // "Try Again" runs: the placeholder until the answer
        {false, false, false, Screen::Content::empty},
        {false, false, true, Screen::Content::unavailable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Screen::content(c.apps, c.pending, c.failed), c.expected) << c.apps << c.pending << c.failed;
    }
}

TEST(OurAppsScreen, OnlyAPresentEqualBundleIdentifierMarksTheRunningApp) {
    const std::optional<std::string> none;
    EXPECT_FALSE(Screen::isThisApp(app("com.tindle.Sumvale.Kerbdash"), none));
    // Two empty identifiers are equal and still do not match. Without that rule, an app lacking an
    // identifier would be marked as the running one in a host that lacks one too.
    EXPECT_FALSE(Screen::isThisApp(app(""), std::string()));
    EXPECT_FALSE(Screen::isThisApp(app(""), none));
    EXPECT_FALSE(Screen::isThisApp(app(), std::string("com.tindle.Sumvale.Kerbdash")));
    EXPECT_FALSE(Screen::isThisApp(app("com.tindle.Sumvale.Orbitdash"), std::string("com.tindle.Sumvale.Kerbdash")));
    EXPECT_TRUE(Screen::isThisApp(app("com.tindle.Sumvale.Kerbdash"), std::string("com.tindle.Sumvale.Kerbdash")));
}

TEST(OurAppsScreen, ThePlaceholderCardsAreAsWrittenAndOpenNothingOfTheirs) {
    const auto apps = Screen::placeholderApps();
    ASSERT_EQ(apps.size(), 4u);
    for (std::size_t index = 0; index < apps.size(); ++index) {
        // Whole apps are compared, so the fields not set here, the project and the links among
        // them, must keep their default values in the placeholders.
        PromotedApp expected;
        expected.id = "placeholder-" + std::to_string(index);
        expected.name = "Placeholder app";
        expected.shortDescription = "A short description of the app, about as long as the real ones are.";
        expected.platforms = {"ios", "ipados", "macos"};
        EXPECT_EQ(apps[index], expected);
    }
    // Both are plain Open actions; the empty braces stand for no fallback. The address is part of
    // the comparison.
    const auto actions = Screen::placeholderActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0], (OurAppAction{OurAppDestination::appStore, OurAppAction::Open{url("https://apps.apple.com/"), {}}}));
    EXPECT_EQ(actions[1],
              (OurAppAction{OurAppDestination::website, OurAppAction::Open{url("https://orrery.tindle.com/"), {}}}));
}

// What a pressed button did, in order: "report", "open <link>", "code <name>|<dest>|<code>|<url>".
struct Recorder {
    // Keyed by the link's full text, so one link can be refused while its fallback opens.
    std::map<std::string, bool> opens;  // the system's answer per link; absent: opened
    std::vector<std::function<void()>> answers;  // the system answers later
    std::vector<std::string> log;

    // The handlers capture this recorder by pointer, so it must outlive them and any answer still
    // queued.
    Screen::ActionHandlers handlers() {
        return {[this](const Url& link, std::function<void(bool)> answer) {
                    log.push_back("open " + link.text());
                    const auto found = opens.find(link.text());
                    const bool opened = found == opens.end() || found->second;
                    // The result is settled when the link is opened but delivered later, so the
                    // code under test must cope with an answer that comes after perform() has
                    // returned.
                    answers.push_back([answer, opened] { answer(opened); });
                },
                [this] { log.push_back("report"); },
                [this](Screen::ShownCode code) {
                    log.push_back("code " + code.app + "|" + std::string(OrreryCore::title(code.destination)) + "|" +
                                  code.code.text() + "|" + code.url.text());
                }};
    }
    // Lets the system answer, as later turns of the main loop would.
    void answerAll() {
        // Loops because an answer may open a further link and so queue another answer. With a
        // refused store link and a fallback, the first round delivers false, which opens the
        // fallback, and the second round delivers true.
        while (!answers.empty()) {
            // The batch is moved out before it runs, since a callback that appended to the vector
            // being iterated would invalidate the loop.
            auto pending = std::move(answers);
            // A moved-from vector is valid but its content is unspecified, so it is emptied
            // explicitly.
            answers.clear();
            for (auto& answer : pending) answer();
        }
    }
};

TEST(OurAppsScreen, PerformingEachKindReportsAndOpensAsTheTableSays) {
    const Url store = url("https://apps.example/app/id42");
    const Url macStore = url("macappstore://apps.example/app/id42");
    const Url tvStore = url("com.apple.TVAppStore://apps.apple.com/app/id42");
    const Url click = url("https://c.example/s?from=com.tindle.Sumvale.Kerbdash");
    using A = OurAppAction;
    // A store sheet or a plain open reports first, whatever the system answers later. Where a code
    // is the alternative, the report waits for the answer and is sent only after a successful
    // opening; showing a code reports nothing.
    const struct {
        const char* name;
        A action;
        std::map<std::string, bool> opens;
        std::vector<std::string> expected;
    } cases[] = {
        {"store sheet: report, then the fallback", {OurAppDestination::appStore, A::StoreSheet{"42", store}}, {},
         {"report", "open " + store.text()}},
        {"open, opened", {OurAppDestination::website, A::Open{store, {}}}, {}, {"report", "open " + store.text()}},
        {"open refused with a fallback: one report, then the fallback",
         {OurAppDestination::appStore, A::Open{macStore, store}},
         {{macStore.text(), false}},
         {"report", "open " + macStore.text(), "open " + store.text()}},
        {"open refused without a fallback", {OurAppDestination::testFlight, A::Open{store, {}}}, {{store.text(), false}},
         {"report", "open " + store.text()}},
        {"open or show a code, opened: the report follows the opening",
         {OurAppDestination::appStore, A::OpenOrShowCode{tvStore, click, store}},
         {},
         {"open " + tvStore.text(), "report"}},
        {"open or show a code, refused: the code and no report",
         {OurAppDestination::appStore, A::OpenOrShowCode{tvStore, click, store}},
         {{tvStore.text(), false}},
         {"open " + tvStore.text(), "code Comet Count|App Store|" + click.text() + "|" + store.text()}},
        {"a code: shown, no report", {OurAppDestination::testFlight, A::QrCode{click, store}}, {},
         {"code Comet Count|TestFlight|" + click.text() + "|" + store.text()}},
    };
    for (const auto& c : cases) {
        Recorder recorder;
        recorder.opens = c.opens;
        // The app and the handlers are temporaries that are gone when this statement ends, while
        // the answers run in the next one. The code log lines still need the app's name, so
        // perform() has to keep its own copies of what the answer will use.
        Screen::perform(c.action, app(), recorder.handlers());
        recorder.answerAll();
        EXPECT_EQ(recorder.log, c.expected) << c.name;
    }
}

TEST(OurAppsScreen, TheCodeSheetsTextsAndTheGridsColumns) {
    const Screen::ShownCode code{"Comet Count", OurAppDestination::testFlight, url("https://c.example/t?from=x"),
                                 url("https://testflight.example/join/abc")};
    // The two escaped bytes are the UTF-8 form of the middle dot.
    EXPECT_EQ(Screen::title(code), "Comet Count \xC2\xB7 TestFlight");
    // The label speaks the page's own address, not the click address that the code carries.
    EXPECT_EQ(Screen::codeAccessibilityLabel(code), "QR code for https://testflight.example/join/abc");
    // The quiet zone is 240 / 14 ≈ 17.14 on each side, so code and margins together measure about
    // 274.29.
    EXPECT_DOUBLE_EQ(Screen::codeSide + 2 * Screen::codeQuietZone, 240 + 2 * 240.0 / 14);

    // The limits lie 316 apart: two columns need 656 = 340 + 316, three need 972, and 1920 = 340 +
    // 5 · 316 is just enough for six. Below 340 there is still one column, even at width 0.
    const struct {
        double width;
        int columns;
    } widths[] = {{0, 1}, {200, 1}, {339, 1}, {340, 1}, {655, 1}, {656, 2}, {972, 3}, {1920, 6}};
    for (const auto& w : widths) EXPECT_EQ(Screen::gridColumns(w.width), w.columns) << w.width;
    EXPECT_EQ(Screen::cardIdentifier("comet"), "ourApps.card.comet");
    // The destination appears in lower case as "testflight", the spelling by which the QML test
    // finds the button.
    EXPECT_EQ(Screen::actionIdentifier("comet", OurAppDestination::testFlight), "ourApps.action.comet.testflight");
}

TEST(OurAppRow, PlatformsAreOrderedByRankWithUnknownsLastAndTheLineBreaksOnlyAfterADot) {
    EXPECT_EQ(Row::orderedPlatforms({"macos", "ios", "visionos", "watchos", "x"}),
              (std::vector<std::string>{"ios", "macos", "visionos", "watchos", "x"}));
    // Duplicates are kept, and platforms without a rank stay in the order given: "x" comes before
    // "watchos" here because it did in the input.
    EXPECT_EQ(Row::orderedPlatforms({"x", "tvos", "ipados", "ios", "tvos", "watchos"}),
              (std::vector<std::string>{"ios", "ipados", "tvos", "tvos", "x", "watchos"}));
    EXPECT_TRUE(Row::orderedPlatforms({}).empty());

    // C2 A0 is a no-break space. One stands before each dot and inside "Apple Vision Pro", while
    // an ordinary space follows the dot, so a line can break just there.
    EXPECT_EQ(Row::platformLine({"macos", "ios", "visionos"}),
              "iPhone\xC2\xA0\xC2\xB7 Mac\xC2\xA0\xC2\xB7 Apple\xC2\xA0Vision\xC2\xA0Pro");
    // The spoken form uses the same order and names, with commas and ordinary spaces in place of
    // the dots and no-break spaces.
    EXPECT_EQ(Row::platformAccessibilityLabel({"macos", "ios", "visionos"}), "iPhone, Mac, Apple Vision Pro");
    // "watchos" has a display name although it has no rank. An unknown platform is shown as
    // written, but its inner space becomes a no-break one as well.
    EXPECT_EQ(Row::platformLine({"watchos", "x y"}), "Apple\xC2\xA0Watch\xC2\xA0\xC2\xB7 x\xC2\xA0y");
    EXPECT_EQ(Row::platformLine({}), "");
}

TEST(OurAppRow, HintsAndTheProminentButton) {
    const Url link = url("https://apps.example/app/id42");
    using A = OurAppAction;
    // The kind of action decides first and the destination second. The OpenOrShowCode row shows
    // it: its destination is the website, yet the hint speaks of the App Store.
    const struct {
        A action;
        const char* hint;
    } cases[] = {
        {{OurAppDestination::appStore, A::StoreSheet{"42", link}}, "Shows the app in the App Store"},
        {{OurAppDestination::website, A::OpenOrShowCode{link, link, link}}, "Shows the app in the App Store"},
        {{OurAppDestination::website, A::QrCode{link, link}}, "Shows a code to scan with your iPhone or iPad"},
        {{OurAppDestination::website, A::Open{link, {}}}, "Opens the website"},
        {{OurAppDestination::appStore, A::Open{link, link}}, "Opens App Store"},
        {{OurAppDestination::testFlight, A::Open{link, {}}}, "Opens TestFlight"},
    };
    for (const auto& c : cases) EXPECT_EQ(Row::hint(c.action), c.hint);

    const std::vector<A> actions{{OurAppDestination::appStore, A::Open{link, {}}},
                                 {OurAppDestination::website, A::Open{link, {}}}};
    // Prominence goes to the first action in the list, found by comparing whole actions and not by
    // destination.
    EXPECT_TRUE(Row::isProminent(actions[0], actions));
    EXPECT_FALSE(Row::isProminent(actions[1], actions));
    // The same destination with another payload is not the first action.
    EXPECT_FALSE(Row::isProminent({OurAppDestination::appStore, A::Open{url("https://other.example/"), {}}}, actions));
}

TEST(OurAppRow, ButtonsGoInARowThenFirstAboveTheRestThenAColumn) {
    using Arr = Row::ActionArrangement;
    // Shares of a row are even: three shares of the widest (100) and two gaps of 10.
    const std::vector<double> three{90, 100, 80};
    // 3 · 100 + 2 · 10 = 320 fits exactly, so the limit is inclusive; one less moves the first
    // button above the others.
    EXPECT_EQ(Row::arrangement(three, 320), Arr::row);
    EXPECT_EQ(Row::arrangement(three, 319), Arr::firstAboveRow);
    // The two remaining buttons need 2 · 100 + 10 = 210, with the widest of them again setting the
    // share. At 209 they no longer fit beside each other.
    EXPECT_EQ(Row::arrangement(three, 210), Arr::firstAboveRow);
    EXPECT_EQ(Row::arrangement(three, 209), Arr::column);
    // The lower pair would fit, as 2 · 50 + 10 = 110 is below 150, but the first button needs 200.
    EXPECT_EQ(Row::arrangement({200, 50, 50}, 150), Arr::column) << "the first alone does not fit";
    EXPECT_EQ(Row::arrangement({120}, 300), Arr::row);
    // Side by side the two need 2 · 130 + 10 = 270. Stacked, each has a line of its own and fits
    // into 200.
    EXPECT_EQ(Row::arrangement({120, 130}, 200), Arr::firstAboveRow);
    // With no buttons there is nothing that could fail to fit, so even width 0 gives a row.
    EXPECT_EQ(Row::arrangement({}, 0), Arr::row);
}

TEST(OurAppRow, TheHeaderStacksAtTheFiveAccessibilitySizesAndTheSchemeTable) {
    using Size = Row::DynamicTypeSize;
    for (const Size size : {Size::accessibility1, Size::accessibility2, Size::accessibility3, Size::accessibility4,
                            Size::accessibility5}) {
        EXPECT_EQ(Row::headerLayout(size), Row::HeaderLayout::stacked);
    }
    // The largest of the ordinary sizes still keeps the header on one line, so the change falls
    // exactly between it and accessibility1.
    EXPECT_EQ(Row::headerLayout(Size::xxxLarge), Row::HeaderLayout::inlined);
    EXPECT_EQ(Row::headerLayout(Size::large), Row::HeaderLayout::inlined);
    // The badge leaves the header's corner only for a name that would not fit its lines there.
    using Place = Row::BadgePlace;
    // A name that fills its permitted lines still leaves the badge in the corner; the line after
    // this one shows that a single line more moves it.
    EXPECT_EQ(Row::badgePlace(Row::HeaderLayout::inlined, Row::nameMaximumLines), Place::trailing);
    EXPECT_EQ(Row::badgePlace(Row::HeaderLayout::inlined, Row::nameMaximumLines + 1), Place::belowTitles);
    // A stacked header puts the badge below the titles even for a name of one line.
    EXPECT_EQ(Row::badgePlace(Row::HeaderLayout::stacked, 1), Place::belowTitles);

    // The looks are compared whole and with exact numbers, so changing any of these values in the
    // row's code means changing it here too.
    EXPECT_EQ(Row::backgroundLook(true), (Row::CardBackgroundLook{0.45, 0.2, 0.12, 0}));
    EXPECT_EQ(Row::backgroundLook(false), (Row::CardBackgroundLook{0.32, 0.1, 0.07, 0.07}));
}

}  // namespace
