// The service configuration's check, one table over a dictionary that passes and one change
// per row, and the dictionary the game ships.

#include "RacerServices/RacerServiceConfiguration.h"

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "OrreryCore/OrreryConfiguration.h"
#include "RavuzUzov/Base/Json.h"

namespace RacerServices {
namespace {

using RavuzUzov::Json::Value;
using Config = RacerServiceConfiguration;
using Error = Config::ConfigurationError;

// Taken from the configuration's own address, so the tests follow when the host changes. The
// address must have a host, since the optional is read unchecked.
std::string productionHost() { return *OrreryCore::OrreryConfiguration::productionBaseURL().host(); }
std::string stagingHost() { return *OrreryCore::OrreryConfiguration::stagingBaseURL().host(); }

// The base for the table: every row changes a fresh copy. It has no crash reporter endpoint and
// still passes, so this check does not ask for one. The API host and the production host must be
// equal.
Value passing() {
    return Value{{"CFBundleIdentifier", "com.tindle.Sumvale.Kerbdash"},
                 {"RacerProjectID", "sumvale"},
                 {"RacerServiceEnvironment", "production"},
                 {"RacerAPIHost", productionHost()},
                 {"RacerCloudContainer", "iCloud.com.tindle.Sumvale.Kerbdash"},
                 {"RacerKeychainService", "com.tindle.Sumvale.Kerbdash.production"},
                 {"RacerAuthScheme", "com.tindle.sumvale.kerbdash.auth"},
                 {"CFBundleURLTypes", Value::array({Value{{"CFBundleURLSchemes", {"com.tindle.sumvale.kerbdash.auth"}}}})},
                 {"RacerCrashReporterProject", "sumvale-kerbdash"},
                 {"OrreryDistributionChannel", "mac-direct"},
                 {"OrreryProductionHost", productionHost()},
                 {"OrreryStagingHost", stagingHost()},
                 {"CFBundleShortVersionString", "1.2.3"},
                 {"CFBundleVersion", "45"}};
}

// Takes entries of any shape, so a row can put a bare text beside the dictionaries and see the
// whole list refused.
Value schemes(const std::vector<Value>& entries) {
    Value list = Value::array();
    for (const Value& entry : entries) list.push_back(entry);
    return list;
}

struct Case {
    const char* name;
    std::function<void(Value&)> change;
    std::optional<Error> error;  // none: passes
};

TEST(ServiceConfiguration, ChecksEveryKeyInOrderAndReportsTheFirstFailure) {
    // `missing` covers more than an absent key: an empty text, a value that is no text and a
    // setting still holding "$(" count as missing too. `invalid` is for a value that is there and
    // readable but wrong.
    const auto missing = [](const char* key) { return Error::missing(key); };
    const auto invalid = [](const char* key) { return Error::invalid(key); };
    const std::string scheme = "com.tindle.sumvale.kerbdash.auth";
    const Case cases[] = {
        {"as it is", [](Value&) {}, std::nullopt},
        {"no dictionary", [](Value& info) { info = Value::array(); }, missing("CFBundleIdentifier")},
        {"an unexpanded setting", [](Value& info) { info["RacerProjectID"] = "$(PROJECT_ID)"; }, missing("RacerProjectID")},
        {"a setting inside a text", [](Value& info) { info["RacerAuthScheme"] = "com.$(X).auth"; }, missing("RacerAuthScheme")},
        {"empty", [](Value& info) { info["RacerCloudContainer"] = ""; }, missing("RacerCloudContainer")},
        {"a number", [](Value& info) { info["RacerServiceEnvironment"] = 1; }, missing("RacerServiceEnvironment")},
        {"absent", [](Value& info) { info.erase("OrreryDistributionChannel"); }, missing("OrreryDistributionChannel")},
        {"another bundle", [](Value& info) { info["CFBundleIdentifier"] = "com.tindle.Sumvale"; }, invalid("CFBundleIdentifier")},
        {"another project", [](Value& info) { info["RacerProjectID"] = "Sumvale"; }, invalid("RacerProjectID")},
        {"Production", [](Value& info) { info["RacerServiceEnvironment"] = "Production"; }, invalid("RacerServiceEnvironment")},
        {"the staging host in production", [](Value& info) { info["RacerAPIHost"] = stagingHost(); }, invalid("RacerAPIHost")},
        {"no host", [](Value& info) { info["RacerAPIHost"] = ""; }, missing("RacerAPIHost")},
        {"a family's own host",
         [](Value& info) {
             // Both keys change together because the API host is compared with the dictionary's
             // own production host. Changing one alone would give the `invalid` of the staging row
             // above.
             info["RacerAPIHost"] = "orrery.family.example";
             info["OrreryProductionHost"] = "orrery.family.example";
         },
         std::nullopt},
        {"a host that is no host name",
         [](Value& info) {
             // The two values are equal, so the comparison passes and only the rule that a host is
             // a bare name can refuse them.
             info["RacerAPIHost"] = "u@orrery.family.example/x";
             info["OrreryProductionHost"] = "u@orrery.family.example/x";
         },
         invalid("RacerAPIHost")},
        {"a staging build",
         [](Value& info) {
             // The environment decides what the host and the keychain service have to be, so a
             // staging dictionary passes only with all three changed.
             info["RacerServiceEnvironment"] = "staging";
             info["RacerAPIHost"] = stagingHost();
             info["RacerKeychainService"] = "com.tindle.Sumvale.Kerbdash.staging";
         },
         std::nullopt},
        {"the other edition's container",
         [](Value& info) { info["RacerCloudContainer"] = "iCloud.com.tindle.Sumvale.Orbitdash"; }, invalid("RacerCloudContainer")},
        {"the other environment's keychain service",
         [](Value& info) { info["RacerKeychainService"] = "com.tindle.Sumvale.Kerbdash.staging"; },
         invalid("RacerKeychainService")},
        {"the sibling's scheme, also declared",
         [](Value& info) {
             // The scheme and the URL types agree with each other here, so comparing just those
             // two would let this through. It fails because the scheme is not the one that belongs
             // to the bundle identifier.
             info["RacerAuthScheme"] = "com.tindle.sumvale.orbitdash.auth";
             info["CFBundleURLTypes"] = schemes({Value{{"CFBundleURLSchemes", {"com.tindle.sumvale.orbitdash.auth"}}}});
         },
         invalid("callback schemes")},
        {"the scheme in two entries and twice in one",
         [&](Value& info) {
             // Three mentions of one scheme count as one: what matters is which schemes are
             // declared, not how often. The row with an extra scheme has only two mentions, but
             // two different ones, and is refused.
             info["CFBundleURLTypes"] = schemes({Value{{"CFBundleURLSchemes", {scheme, scheme}}},
                                                 Value{{"CFBundleURLSchemes", {scheme}}}});
         },
         std::nullopt},
        {"an entry without schemes",
         [&](Value& info) {
             // An entry without a scheme list adds nothing and is no error, unlike an entry that
             // is not a dictionary, which makes the whole key invalid.
             info["CFBundleURLTypes"] = schemes({Value{{"CFBundleURLName", "auth"}}, Value{{"CFBundleURLSchemes", {scheme}}}});
         },
         std::nullopt},
        {"an extra scheme",
         [&](Value& info) { info["CFBundleURLTypes"] = schemes({Value{{"CFBundleURLSchemes", {scheme, "sumvale"}}}}); },
         invalid("CFBundleURLTypes")},
        {"no URL types", [](Value& info) { info.erase("CFBundleURLTypes"); }, invalid("CFBundleURLTypes")},
        {"URL types of another shape",
         [&](Value& info) { info["CFBundleURLTypes"] = schemes({Value{{"CFBundleURLSchemes", {scheme}}}, Value(scheme)}); },
         invalid("CFBundleURLTypes")},
        {"the other edition's crash project",
         [](Value& info) { info["RacerCrashReporterProject"] = "sumvale-orbitdash"; }, invalid("RacerCrashReporterProject")},
        {"app-store", [](Value& info) { info["OrreryDistributionChannel"] = "app-store"; }, invalid("OrreryDistributionChannel")},
        {"direct", [](Value& info) { info["OrreryDistributionChannel"] = "direct"; }, invalid("OrreryDistributionChannel")},
        {"several wrong: the first counts",
         [](Value& info) {
             // The changes are made with the project last, yet the project is the one reported, so
             // the order of the check decides and not that of the changes.
             info["OrreryDistributionChannel"] = "direct";
             info["RacerKeychainService"] = "x";
             info["RacerProjectID"] = "$(P)";
         },
         missing("RacerProjectID")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Built anew for every row, so no change carries over to the next.
        Value info = passing();
        row.change(info);
        if (!row.error) {
            // Rows without an expected error end here; the rest go on to the part that demands a
            // throw.
            EXPECT_NO_THROW(Config::fromInfoDictionary(info));
            continue;
        }
        try {
            Config::fromInfoDictionary(info);
            ADD_FAILURE() << "passed";
        } catch (const Error& error) {
            // Compares both the kind of error and the key it names, so the right key with
            // `missing` in place of `invalid` still fails.
            EXPECT_EQ(error, *row.error) << error.what();
        }
    }
}

TEST(ServiceConfiguration, KeepsWhatItReadAndDerivesTheServiceAddressesAndIdentity) {
    const OrreryCore::ApplicationBundle bundle(passing());
    const Config configuration(bundle);
    EXPECT_EQ(configuration.bundleIdentifier, "com.tindle.Sumvale.Kerbdash");
    EXPECT_EQ(configuration.projectID, "sumvale");
    EXPECT_EQ(configuration.environment, Config::Environment::production);
    EXPECT_EQ(configuration.cloudContainer, "iCloud.com.tindle.Sumvale.Kerbdash");
    EXPECT_EQ(configuration.keychainService, "com.tindle.Sumvale.Kerbdash.production");
    EXPECT_EQ(configuration.authCallbackScheme, "com.tindle.sumvale.kerbdash.auth");
    EXPECT_EQ(configuration.diagnosticsProject, "sumvale-kerbdash");
    EXPECT_EQ(configuration.distributionChannel, "mac-direct");
    // The service address is the host under https with no path, and the API address adds
    // "/sumvale/v1" to it.
    EXPECT_EQ(configuration.serviceBaseURL().text(), "https://" + productionHost());
    EXPECT_EQ(configuration.serviceAPIURL().text(), "https://" + productionHost() + "/sumvale/v1");

    const OrreryCore::ClientIdentity identity = configuration.clientIdentity(bundle);
    EXPECT_EQ(identity, (OrreryCore::ClientIdentity{"com.tindle.Sumvale.Kerbdash", "1.2.3", "45", {"mac-direct"},
                                                     OrreryCore::ClientPlatform::macos}));
    Value numbers = passing();
    // A number is not read as text, so 45 gives the same empty build as an absent key would.
    numbers["CFBundleVersion"] = 45;
    numbers.erase("CFBundleShortVersionString");
    // The same configuration with another bundle: version and build come from the bundle passed
    // here, not from the one the configuration was made of. Neither is needed for the check, so
    // their absence gives empty texts and no error.
    const OrreryCore::ClientIdentity bare = configuration.clientIdentity(OrreryCore::ApplicationBundle(numbers));
    EXPECT_EQ(bare.version, "");
    EXPECT_EQ(bare.build, "");
    const OrreryCore::ApplicationBundle none;
    // A bundle without a dictionary is refused in the constructor, so no half-filled configuration
    // can exist.
    EXPECT_THROW(Config{none}, Error);
}

// A file that cannot be opened gives an empty text and no error. The caller notices because its
// search for the MimeType line then finds nothing.
std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shipped dictionary names no back end, so the services stay off until one is configured;
// with a back end's host it passes, and the desktop entry claims its callback scheme alone.
TEST(ServiceConfiguration, TheShippedDictionaryPassesOnceAHostIsGivenAndMatchesTheDesktopEntry) {
    const Value& shipped = OrreryCore::ApplicationBundle::main().infoDictionary();
    try {
        Config::fromInfoDictionary(shipped);
        ADD_FAILURE() << "the shipped dictionary names a back end";
    } catch (const Error& error) {
        // The first failure is the one reported, so this also shows that the keys checked before
        // the host are in order as shipped.
        EXPECT_EQ(error, Error::missing("RacerAPIHost"));
    }
    Value configured = shipped;
    // The only value added. That the check then passes shows that nothing else in the shipped
    // dictionary stands in the way.
    configured["RacerAPIHost"] = productionHost();
    const Config configuration = Config::fromInfoDictionary(configured);

    const std::string desktop = fileText(RACER_SOURCE_DIR "/Kerbdash/com.tindle.Sumvale.Kerbdash.desktop");
    std::smatch found;
    // The newlines in the pattern tie it to a whole line, so the key cannot match in the middle of
    // another. `found` points into `desktop`, which therefore has to be a variable that outlives
    // it.
    ASSERT_TRUE(std::regex_search(desktop, found, std::regex("\nMimeType=([^\n]*)\n")));
    std::vector<std::string> handlers;
    const std::string types = found[1];
    // Cuts the list at its semicolons. For "a;b;" the starts are 0 and 2, then 4, which is the
    // size and ends the loop, so a closing semicolon adds no empty type.
    for (std::size_t start = 0; start < types.size();) {
        const std::size_t end = types.find(';', start);
        const std::string type = types.substr(start, end - start);
        // "x-scheme-handler/" is 17 characters long, so what remains is the scheme alone. Other
        // kinds of types are passed over.
        if (type.starts_with("x-scheme-handler/")) handlers.push_back(type.substr(17));
        // Needed when the last type has no semicolon after it: `npos + 1` wraps round to 0, and
        // the loop would start again from the beginning without end.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Comparing the whole list refuses a second scheme as well as a missing one.
    EXPECT_EQ(handlers, std::vector<std::string>{configuration.authCallbackScheme});
}

TEST(ServiceConfiguration, EachEditionHasItsSchemeAndCrashProject) {
    const Config::Edition* sibling = Config::edition("com.tindle.Sumvale.Orbitdash");
    ASSERT_NE(sibling, nullptr);
    EXPECT_EQ(Config::callbackScheme(*sibling), "com.tindle.sumvale.orbitdash.auth");
    // The look-up minds upper and lower case, and an unknown identifier gives null, so callers
    // have to test the pointer before using it.
    EXPECT_EQ(Config::edition("com.tindle.sumvale.kerbdash"), nullptr);
    Value info = passing();
    // These six values all depend on the edition and must change together. One left at the
    // Kerbdash value would be refused, as the table above shows for the container, the scheme and
    // the crash project.
    info["CFBundleIdentifier"] = "com.tindle.Sumvale.Orbitdash";
    info["RacerCloudContainer"] = "iCloud.com.tindle.Sumvale.Orbitdash";
    info["RacerKeychainService"] = "com.tindle.Sumvale.Orbitdash.production";
    info["RacerAuthScheme"] = "com.tindle.sumvale.orbitdash.auth";
    info["CFBundleURLTypes"] = schemes({Value{{"CFBundleURLSchemes", {"com.tindle.sumvale.orbitdash.auth"}}}});
    info["RacerCrashReporterProject"] = "sumvale-orbitdash";
    EXPECT_EQ(Config::fromInfoDictionary(info).diagnosticsProject, "sumvale-orbitdash");
    // The shipped endpoint names the edition's ingest project on the reserved ingest host.
    const auto endpoint =
        OrreryCore::Url::parse(OrreryCore::ApplicationBundle::main().string(Config::crashReporterEndpointKey).value_or(""));
    ASSERT_TRUE(endpoint.has_value());
    // The endpoint is read from the main bundle and not from `info`, so the sibling's values set
    // above play no part from here on.
    EXPECT_EQ(endpoint->host(), std::string(Config::crashReporterIngestHost));
    // Relies on the first entry of `editions` being the edition of the shipped dictionary, so
    // reordering that table would break this line. The whole path is compared, so nothing may
    // follow the project's number.
    EXPECT_EQ(endpoint->path(), "/" + std::string(Config::editions[0].crashReporterProjectID));
}

}  // namespace
}  // namespace RacerServices
