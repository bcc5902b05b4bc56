/*
 * Checks which findings the content validation reports, in what wording and in what order. Each
 * test starts from fixture JSON that has no errors, changes it, decodes it and compares the whole
 * list of messages, so an extra or missing finding fails as well. A changed document must
 * therefore still decode, since only faults that pass decoding reach the validation. Separate
 * tests cover the depth tables, the paths and status of assets, and the variant that throws one
 * joined error.
 */
#include "RavuzUzov/Catalogue/GameContentValidation.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/DepthValidation.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RavuzUzov {
namespace {

using Mutation = std::function<void(Json::Value& content, Json::Value& inventory)>;

// One table row: the change to make and the complete list of error messages it must cause, in
// order. Findings about planned assets are not part of that list.
struct ValidationCase {
    const char* name;
    Mutation mutate;
    std::vector<std::string> errors;
};

// Decodes both documents and runs the validation on them. The defaults accept planned assets, pass
// no file check and declare no drawings as implemented, so a test names just the settings it is
// about.
std::vector<ContentIssue> validate(const Json::Value& content, const Json::Value& inventory,
                                   AssetValidationPolicy policy = AssetValidationPolicy::allowPlanned,
                                   const AssetFileCheck& fileCheck = {}, const std::set<std::string>& keys = {}) {
    const auto decodedInventory = Fixture::decode<AssetInventory>(inventory);
    return validateGameContent(Fixture::decode<GameContent>(content), decodedInventory.version,
                               decodedInventory.assets, policy, fileCheck, keys);
}

// Keeps the errors and their order and drops the findings about planned assets, which the fixture
// produces for each of its three assets.
std::vector<std::string> errorMessages(const std::vector<ContentIssue>& issues) {
    std::vector<std::string> out;
    for (const auto& issue : issues) {
        if (issue.severity == ContentIssue::Severity::error) out.push_back(issue.message);
    }
    return out;
}

TEST(GameContentValidation, FixtureIsValidWithOnlyPlannedAssets) {
    const auto issues = validate(Fixture::contentJson(), Fixture::inventoryJson());
    // Stops the test on a wrong count, because issues[0] below needs at least one element.
    ASSERT_EQ(issues.size(), 3u);
    for (const auto& issue : issues) EXPECT_EQ(issue.severity, ContentIssue::Severity::plannedAsset);
    EXPECT_EQ(issues[0].message, "Asset space-logo is planned; production files are not complete.");
}

TEST(GameContentValidation, EachBrokenRuleAddsItsSentenceInRuleOrder) {
    // One fault can break several rules. Renaming the first vehicle also breaks its own identity
    // check and the three rivals that drive it, and renaming the second asset leaves the street
    // theme pointing at an ID that is gone. The expected lists name these follow-on findings too,
    // in the order in which the rules run.
    const ValidationCase cases[] = {
        {"eleven courses", [](auto& c, auto&) { c["courses"].erase(11); }, {"Invalid content collection size."}},
        {"size gate hides everything else",
         [](auto& c, auto&) {
             // The missing rival alone fails the size check, and that check ends the validation.
             // The wrong version and the bad event ID are there to show that they go unreported.
             c["rivals"].erase(0);
             c["versions"]["content"] = 7;
             c["events"][0]["id"] = "";
         },
         {"Invalid content collection size."}},
        {"no assets", [](auto&, auto& i) { i["assets"] = Json::Value::array(); }, {"Invalid content collection size."}},
        {"513 assets",
         [](auto&, auto& i) {
             // With the three assets of the fixture this makes 513, one more than the 512 that are
             // allowed.
             for (int n = 0; n < 510; ++n) {
                 i["assets"].push_back({{"id", "extra-" + std::to_string(n)}, {"owner", "shared"},
                                        {"status", "planned"}, {"paths", {"x.png"}}});
             }
         },
         {"Invalid content collection size."}},
        {"random algorithm letter case",
         [](auto& c, auto&) { c["versions"]["randomAlgorithm"] = "SplitMix64-v1"; },
         {"Unsupported content or rule version."}},
        {"content 2 without depth",
         [](auto& c, auto&) {
             // Schema and simulation are raised together with the content version, so the versions
             // fit each other and the missing depth tables are the one fault left.
             c["versions"]["content"] = 2;
             c["versions"]["schema"] = 2;
             c["versions"]["simulation"] = 2;
         },
         {"Content version 2, and only version 2, carries the depth tables."}},
        {"content 3 and many wrong versions",
         [](auto& c, auto&) {
             // Three wrong versions share one sentence. The depth sentence comes as well, although
             // there are no depth tables, because content version 3 is not one the rule knows.
             c["versions"]["content"] = 3;
             c["versions"]["mathRules"] = 2;
             c["versions"]["rewards"] = 0;
         },
         {"Unsupported content or rule version.", "Content version 2, and only version 2, carries the depth tables."}},
        {"bad and repeated event IDs",
         [](auto& c, auto&) {
             // Two malformed IDs give the first sentence once, not twice. The third change repeats
             // an ID that is well formed, so it is reported as a duplicate instead.
             c["events"][1]["id"] = "";
             c["events"][2]["id"] = "a b";
             c["events"][3]["id"] = "event-01";
         },
         {"Invalid event ID.", "Duplicate event ID."}},
        {"repeated asset ID",
         [](auto&, auto& i) { i["assets"][1]["id"] = "space-logo"; },
         {"Duplicate asset ID.", "Unknown asset reference: street-logo."}},
        {"a vehicle that is not shared",
         [](auto& c, auto&) { c["vehicles"][0]["id"] = "turbo"; },
         {"The catalogue must contain the four shared vehicles.",
          "Vehicle turbo: invalid(\"Invalid vehicle identity or price: turbo.\")",
          "Rival rival-01 references an unknown vehicle.", "Rival rival-05 references an unknown vehicle.",
          "Rival rival-09 references an unknown vehicle."}},
        {"vehicle maximum below base",
         [](auto& c, auto&) { c["vehicles"][1]["maximum"]["speed"] = 10; },
         {"Vehicle speed: invalid(\"A vehicle maximum must not be below its base statistic.\")"}},
        {"course version 0",
         [](auto& c, auto&) { c["courses"][2]["course"]["version"] = 0; },
         {"Course course-03: invalidVersion(\"course\")"}},
        {"rival statistic out of range",
         [](auto& c, auto&) { c["rivals"][3]["participant"]["statistics"]["speed"] = 101; },
         {"Rival rival-04: invalidStatistic(\"speed\")"}},
        {"rival with a level but no modifiers",
         [](auto& c, auto&) { c["rivals"][0]["participant"]["level"] = 3; },
         {"Rival rival-01 carries race modifiers."}},
        {"rival with modifiers",
         [](auto& c, auto&) {
             // The numbers themselves are harmless, but a catalogue rival may not carry modifiers
             // at all. The case before this one shows that a level on its own is refused with the
             // same sentence.
             c["rivals"][0]["participant"]["modifiers"] = {{"launch", 0.01}, {"corner", 0}, {"rough", 0},
                                                           {"floor", 0}, {"straight", 0}};
         },
         {"Rival rival-01 carries race modifiers."}},
        {"fifth event in tier 1",
         [](auto& c, auto&) { c["events"][4]["tier"] = 1; },
         {"Event event-05 has an invalid tier or order.", "Tier 2 must contain all four course styles."}},
        {"unknown course",
         [](auto& c, auto&) { c["events"][0]["courseID"] = "nowhere"; },
         {"Event event-01 references an unknown course.", "Tier 1 must contain all four course styles."}},
        {"unknown rival",
         [](auto& c, auto&) { c["events"][11]["rivalID"] = "nobody"; },
         {"Event event-12 references an unknown rival."}},
        {"exhibition of a tier-two event",
         [](auto& c, auto&) { c["exhibitionEventIDs"][3] = "event-05"; },
         {"Exhibitions must rotate four fixed tier-three events."}},
        {"repeated exhibition",
         [](auto& c, auto&) { c["exhibitionEventIDs"][1] = "event-09"; },
         {"Exhibitions must rotate four fixed tier-three events."}},
        {"two street presentations",
         [](auto& c, auto&) { c["themes"][0]["theme"] = "street"; },
         {"Both theme presentations are required.", "Theme street references another theme's asset: space-logo."}},
        {"inventory version 2", [](auto&, auto& i) { i["version"] = 2; }, {"Unsupported asset inventory version."}},
        {"course name key with a capital",
         [](auto& c, auto&) {
             // The number of names stays the same and just the key changes, so this shows that the
             // keys are compared exactly, letter case included.
             auto& names = c["themes"][0]["courseNames"];
             names["Clear"] = names["clear"];
             names.erase("clear");
         },
         {"Theme space lacks course names."}},
        {"empty and overlong vehicle names",
         [](auto& c, auto&) {
             // A name can be too short or too long: 129 characters are over the limit. Each theme
             // gets its own sentence, in the order of the themes.
             c["themes"][0]["vehicleNames"]["speed"] = "";
             c["themes"][1]["vehicleNames"]["speed"] = std::string(129, 'x');
         },
         {"Theme space lacks vehicle names.", "Theme street lacks vehicle names."}},
        {"extra vehicle name",
         [](auto& c, auto&) { c["themes"][1]["vehicleNames"]["pro-speed"] = "Pro"; },
         {"Theme street lacks vehicle names."}},
        {"empty theme asset list",
         [](auto& c, auto&) { c["themes"][0]["assetIDs"] = Json::Value::array(); },
         {"Invalid theme asset references."}},
        {"repeated and unknown theme assets",
         [](auto& c, auto&) { c["themes"][1]["assetIDs"] = {"street-logo", "ghost", "street-logo"}; },
         {"Invalid theme asset references.", "Unknown asset reference: ghost."}},
        {"too many theme asset references",
         [](auto& c, auto&) {
             // Neither the repetition nor the unknown ID is reported here, although both are
             // faults in the case before. Too many references end the checks of the single ones.
             for (int n = 0; n < 511; ++n) c["themes"][1]["assetIDs"].push_back("ghost");
         },
         {"Too many theme asset references."}},
    };
    for (const auto& c : cases) {
        // Both documents are built anew for each row, so no change carries over to the next one.
        auto content = Fixture::contentJson();
        auto inventory = Fixture::inventoryJson();
        c.mutate(content, inventory);
        EXPECT_EQ(errorMessages(validate(content, inventory)), c.errors) << c.name;
    }
}

// Content version and depth tables must agree in both directions. The table above covers version 2
// without the tables; this test covers version 1 with them, and then the place of the depth
// findings among the others.
TEST(GameContentValidation, DepthTablesBelongToContentVersionTwoOnly) {
    const std::string message = "Content version 2, and only version 2, carries the depth tables.";
    // Looks for this one sentence only, because the small depth tables of the fixture cause other
    // errors that do not matter here.
    const auto has = [&](const std::vector<std::string>& errors) {
        return std::find(errors.begin(), errors.end(), message) != errors.end();
    };
    const auto inventory = Fixture::inventoryJson();
    EXPECT_FALSE(has(errorMessages(validate(Fixture::depthContentJson(), inventory))));

    auto versionOne = Fixture::depthContentJson();
    // Puts version 1 numbers on content that still has its depth tables.
    versionOne["versions"] = Fixture::contentJson()["versions"];
    const auto errors = errorMessages(validate(versionOne, inventory));
    // Guards the call to front() below, which is undefined on an empty vector.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), message);

    // The depth check's findings come last, after those of the top level.
    auto withRivalFault = Fixture::depthContentJson();
    withRivalFault["events"][11]["rivalID"] = "nobody";
    const auto decoded = Fixture::decode<GameContent>(withRivalFault);
    std::vector<std::string> expected{"Event event-12 references an unknown rival."};
    // Takes the depth findings from the depth check itself instead of spelling them out, so the
    // test depends on their position and not on their wording. Each of them must be an error, or
    // the filtered list would be shorter than this one.
    for (const auto& issue : validateDepthContent(*decoded.depth, decoded)) expected.push_back(issue.message);
    EXPECT_GT(expected.size(), 1u);  // the fixture's depth tables are small, not complete
    EXPECT_EQ(errorMessages(validate(withRivalFault, inventory)), expected);

    // The size gate stops everything, the depth tables included.
    auto small = Fixture::depthContentJson();
    small["courses"].erase(0);
    EXPECT_EQ(errorMessages(validate(small, inventory)), std::vector<std::string>{"Invalid content collection size."});
}

// Covers the rules for owner, paths and drawing key with one extra asset per case. Limits are
// tested from both sides where the case depends on a length: 1024 bytes pass and 1025 do not.
TEST(GameContentValidation, AssetOwnershipAndPaths) {
    struct Case {
        const char* name;
        Json::Value asset;
        bool faulty;
    };
    // Builds a planned asset that differs from case to case by its paths alone. Being planned, it
    // needs no file check, so a further finding can come only from its owner, paths or key.
    const auto planned = [](Json::Value paths) {
        return Json::Value{{"id", "extra"}, {"owner", "shared"}, {"status", "planned"}, {"paths", paths}};
    };
    auto keyed = planned(Json::Value::array());
    // An asset without paths is accepted if it names a drawing instead. The key has a form of its
    // own to keep: one with a space in it is refused.
    keyed["implementationKey"] = "drawn.badge";
    auto badKey = keyed;
    badKey["implementationKey"] = "drawn badge";
    auto space = planned({"a.png"});
    // Owners are compared with their letter case, so this does not count as the space theme.
    space["owner"] = "Space";
    Json::Value manyPaths = Json::Value::array();
    for (int n = 0; n < 65; ++n) manyPaths.push_back("p" + std::to_string(n));
    // Two dots are refused only as a whole path component: "art/.." fails while "art/a..png"
    // passes. A doubled slash is accepted, but a leading one makes the path absolute and is
    // refused.
    const Case cases[] = {
        {"plain path", planned({"art/a.png"}), false},
        {"double slash", planned({"art//a.png"}), false},
        {"dots inside a name", planned({"art/a..png"}), false},
        {"parent component", planned({"art/../a.png"}), true},
        {"parent at the end", planned({"art/.."}), true},
        {"absolute", planned({"/art/a.png"}), true},
        {"empty path", planned({""}), true},
        {"1024 bytes", planned({std::string(1024, 'a')}), false},
        {"1025 bytes", planned({std::string(1025, 'a')}), true},
        {"65 paths", planned(manyPaths), true},
        {"no paths, no key", planned(Json::Value::array()), true},
        {"no paths, drawing key", keyed, false},
        {"no paths, bad key", badKey, true},
        {"unknown owner", space, true},
    };
    for (const auto& c : cases) {
        auto inventory = Fixture::inventoryJson();
        inventory["assets"].push_back(c.asset);
        const auto issues = validate(Fixture::contentJson(), inventory);
        std::vector<ContentIssue> expected;
        // The ownership finding stands before the planned one, since the status of an asset is
        // looked at last.
        if (c.faulty) expected.push_back(ContentIssue::error("Asset extra has invalid ownership or paths."));
        // Still examined for its status after a fault.
        expected.push_back({ContentIssue::Severity::plannedAsset,
                            "Asset extra is planned; production files are not complete."});
        // The first three findings belong to the planned assets of the fixture. The extra asset is
        // appended at the end of the inventory, so its findings follow from position 3 on.
        EXPECT_EQ(std::vector<ContentIssue>(issues.begin() + 3, issues.end()), expected) << c.name;
    }
}

TEST(GameContentValidation, AssetStatusUnderPolicyFileCheckAndDrawings) {
    // Gives the three assets one role each: the first is available with files, the second is
    // available as a drawing without files, and the third stays planned. The calls below change
    // just the policy, the file check or the set of drawings.
    auto inventory = Fixture::inventoryJson();
    inventory["assets"][0]["status"] = "available";
    inventory["assets"][0]["paths"] = {"art/one.png", "art/two.png", "art/three.png"};
    inventory["assets"][1]["status"] = "available";
    inventory["assets"][1]["paths"] = Json::Value::array();
    inventory["assets"][1]["implementationKey"] = "drawn.logo";
    const auto content = Fixture::contentJson();

    // No file check: the available asset with files cannot be confirmed.
    EXPECT_EQ(errorMessages(validate(content, inventory)),
              (std::vector<std::string>{"Available asset space-logo needs a file check.",
                                        "Available asset street-logo has no implemented native drawing."}));

    // Two missing files: one finding, and the check stops asking at the first.
    std::vector<std::string> asked;
    // Records each path it is asked for and confirms the first one only. It captures the list by
    // reference, so the list must outlive the validation call.
    const AssetFileCheck onlyFirst = [&](const std::string& path) {
        asked.push_back(path);
        return path == "art/one.png";
    };
    EXPECT_EQ(errorMessages(validate(content, inventory, AssetValidationPolicy::allowPlanned, onlyFirst,
                                     {"drawn.logo"})),
              std::vector<std::string>{"Available asset space-logo has a missing file."});
    // The second path is missing, so the third is not asked for. One finding per asset is enough,
    // however many files are absent.
    EXPECT_EQ(asked, (std::vector<std::string>{"art/one.png", "art/two.png"}));

    // Confirms every file, which leaves the policy and the drawings as the only things that can
    // still cause an error.
    const AssetFileCheck all = [](const std::string&) { return true; };
    EXPECT_TRUE(errorMessages(validate(content, inventory, AssetValidationPolicy::allowPlanned, all,
                                       {"drawn.logo"}))
                    .empty());

    // A planned asset is an error only when production is required.
    EXPECT_EQ(errorMessages(validate(content, inventory, AssetValidationPolicy::requireProduction, all,
                                     {"drawn.logo"})),
              std::vector<std::string>{"Asset shared-font is planned; production files are not complete."});

    // A drawing without a key is looked up as the empty text.
    inventory["assets"][1].erase("implementationKey");
    // The lookup of the drawing succeeds with this set, so the error that remains is that the
    // asset has neither paths nor a key.
    const auto issues = errorMessages(validate(content, inventory, AssetValidationPolicy::allowPlanned, all, {""}));
    EXPECT_EQ(issues, std::vector<std::string>{"Asset street-logo has invalid ownership or paths."});
}

TEST(GameContentValidation, OrThrowJoinsErrorsAndDropsPlannedAssets) {
    const auto content = Fixture::content();
    const auto inventory = Fixture::inventory();
    // The three planned assets of the fixture are still found, but they do not make this variant
    // throw.
    EXPECT_NO_THROW(validateGameContentOrThrow(content, inventory.version, inventory.assets));

    // Two faults from different rules: an event names a rival that does not exist, and a tier-one
    // event stands among the exhibitions.
    auto broken = content;
    broken.events[11].rivalID = "nobody";
    broken.exhibitionEventIDs[0] = "event-01";
    try {
        validateGameContentOrThrow(broken, inventory.version, inventory.assets);
        // Reached only if nothing was thrown. FAIL records the failure and returns from the test.
        FAIL() << "expected a thrown error";
    } catch (const GameRuleError& error) {
        // The messages are joined by a line break in the order of the rules, with none after the
        // last. The planned assets do not appear in the text.
        EXPECT_EQ(error, GameRuleError::invalid("Event event-12 references an unknown rival.\n"
                                                "Exhibitions must rotate four fixed tier-three events."));
    }
}

}  // namespace
}  // namespace RavuzUzov
