/*
 * Turns an information dictionary into a checked configuration or throws an error that names the
 * offending key. Both ways in end in fromInfoDictionary, which finds the edition by bundle
 * identifier first, because later keys are compared with values derived from that edition, the
 * identifier or the environment. requiredString rejects unusable texts before a rule is applied to
 * them. The URL methods then build on the host and project that passed.
 */
#include "RacerServices/RacerServiceConfiguration.h"

#include <set>

#include "RavuzUzov/Base/Json.h"

namespace RacerServices {

using RavuzUzov::Json::Value;
using Error = RacerServiceConfiguration::ConfigurationError;

// The base class is built first and copies key into the message, so moving key into key_
// afterwards is sound. A missing RacerAPIHost reads "missing(RacerAPIHost)".
RacerServiceConfiguration::ConfigurationError::ConfigurationError(Kind kind, std::string key)
    : std::runtime_error(std::string(kind == Kind::missing ? "missing(" : "invalid(") + key + ")"),
      kind_(kind),
      key_(std::move(key)) {}

// The comparison is exact, including case. The pointer refers to the static table, so it stays
// valid and must not be freed; null means no edition matches.
const RacerServiceConfiguration::Edition* RacerServiceConfiguration::edition(std::string_view bundleIdentifier) {
    for (const Edition& edition : editions) {
        if (edition.bundleIdentifier == bundleIdentifier) return &edition;
    }
    return nullptr;
}

// The word "kerbdash" gives "com.tindle.sumvale.kerbdash.auth".
std::string RacerServiceConfiguration::callbackScheme(const Edition& edition) {
    return "com.tindle.sumvale." + std::string(edition.word) + ".auth";
}

// These words must match the ones fromInfoDictionary accepts, since the keychain rule there uses
// the dictionary's own word.
std::string_view RacerServiceConfiguration::rawValue(Environment environment) {
    return environment == Environment::staging ? "staging" : "production";
}

std::string_view RacerServiceConfiguration::hostKey(Environment environment) {
    return environment == Environment::staging ? "OrreryStagingHost" : "OrreryProductionHost";
}

// An empty result can't equal a text from requiredString, so a dictionary without the
// environment's host fails as an invalid RacerAPIHost.
std::string RacerServiceConfiguration::apiHost(Environment environment, const Value& info) {
    if (!info.is_object()) return {};
    const auto host = info.find(hostKey(environment));
    return host != info.end() && host->is_string() ? host->get<std::string>() : std::string();
}

namespace {

// A usable text: present, a string, not empty, and no unexpanded build setting "$(".
std::string requiredString(const Value& info, std::string_view key) {
    // Expects an object; fromInfoDictionary replaces anything else with an empty one before
    // calling.
    const auto found = info.find(key);
    if (found == info.end() || !found->is_string()) throw Error::missing(std::string(key));
    std::string text = found->get<std::string>();
    // An unexpanded setting counts as missing wherever it stands in the text, so "api.$(NAME)"
    // fails too.
    if (text.empty() || text.find("$(") != std::string::npos) throw Error::missing(std::string(key));
    return text;
}

// Every scheme of every URL type; an entry or a value of another shape adds nothing.
std::set<std::string> declaredSchemes(const Value& info) {
    std::set<std::string> schemes;
    const auto types = info.find("CFBundleURLTypes");
    if (types == info.end() || !types->is_array()) return schemes;
    for (const Value& entry : *types) {
        // One entry that isn't an object empties the whole result, including the schemes of its
        // neighbours.
        if (!entry.is_object()) return {};
    }
    for (const Value& entry : *types) {
        const auto list = entry.find("CFBundleURLSchemes");
        if (list == entry.end() || !list->is_array()) continue;
        // A list with a single non-text element is skipped as a whole, but the other entries still
        // count.
        bool allTexts = true;
        for (const Value& scheme : *list) allTexts = allTexts && scheme.is_string();
        if (!allTexts) continue;
        for (const Value& scheme : *list) schemes.insert(scheme.get<std::string>());
    }
    return schemes;
}

}  // namespace

// The text is parsed as part of a URL and must come back whole as the host. "name:8443" fails
// because the parser finds a port, and "name/x" because it finds a path.
bool RacerServiceConfiguration::isHostName(std::string_view host) {
    const auto url = OrreryCore::Url::parse("https://" + std::string(host));
    return url && url->host() == host && !url->user() && !url->password() && !url->port() && url->path().empty() &&
           !url->query() && !url->fragment();
}

RacerServiceConfiguration::RacerServiceConfiguration(const OrreryCore::ApplicationBundle& bundle)
    : RacerServiceConfiguration(fromInfoDictionary(bundle.infoDictionary())) {}

// Keys are checked in a fixed order and the first failure is thrown, so moving a check changes
// which key is reported when several are wrong.
RacerServiceConfiguration RacerServiceConfiguration::fromInfoDictionary(const Value& dictionary) {
    static const Value empty = Value::object();
    const Value& info = dictionary.is_object() ? dictionary : empty;
    RacerServiceConfiguration configuration;

    configuration.bundleIdentifier = requiredString(info, "CFBundleIdentifier");
    const Edition* found = edition(configuration.bundleIdentifier);
    if (!found) throw Error::invalid("CFBundleIdentifier");

    configuration.projectID = requiredString(info, "RacerProjectID");
    if (configuration.projectID != projectIdentifier) throw Error::invalid("RacerProjectID");

    // Only the two lower-case words pass; the text is kept because the keychain rule below needs
    // it.
    const std::string environment = requiredString(info, "RacerServiceEnvironment");
    if (environment == "staging") {
        configuration.environment = Environment::staging;
    } else if (environment == "production") {
        configuration.environment = Environment::production;
    } else {
        throw Error::invalid("RacerServiceEnvironment");
    }

    // The host stands in the dictionary twice, here and under the environment's host key. Both
    // must agree, so changing one alone is refused.
    configuration.serviceHost = requiredString(info, "RacerAPIHost");
    if (configuration.serviceHost != apiHost(configuration.environment, info) || !isHostName(configuration.serviceHost)) {
        throw Error::invalid("RacerAPIHost");
    }

    configuration.cloudContainer = requiredString(info, "RacerCloudContainer");
    if (configuration.cloudContainer != "iCloud." + configuration.bundleIdentifier) {
        throw Error::invalid("RacerCloudContainer");
    }

    // In staging the value must be the bundle identifier followed by ".staging", which keeps the
    // two environments' names apart.
    configuration.keychainService = requiredString(info, "RacerKeychainService");
    if (configuration.keychainService != configuration.bundleIdentifier + "." + environment) {
        throw Error::invalid("RacerKeychainService");
    }

    configuration.authCallbackScheme = requiredString(info, "RacerAuthScheme");
    if (configuration.authCallbackScheme != callbackScheme(*found)) throw Error::invalid("callback schemes");
    // The sets must be equal: an additional scheme fails just as a missing one does, while a
    // repeated one merges and passes.
    if (declaredSchemes(info) != std::set<std::string>{configuration.authCallbackScheme}) {
        throw Error::invalid("CFBundleURLTypes");
    }

    configuration.diagnosticsProject = requiredString(info, crashReporterProjectKey);
    if (configuration.diagnosticsProject != found->crashReporterProject) {
        throw Error::invalid(std::string(crashReporterProjectKey));
    }

    configuration.distributionChannel = requiredString(info, "OrreryDistributionChannel");
    const std::string& channel = configuration.distributionChannel;
    if (channel != "ios" && channel != "mac-app-store" && channel != "mac-direct") {
        throw Error::invalid("OrreryDistributionChannel");
    }
    return configuration;
}

// The dereference relies on serviceHost having passed isHostName during construction. The field is
// public, so code that changes it must keep to that rule.
OrreryCore::Url RacerServiceConfiguration::serviceBaseURL() const {
    return *OrreryCore::Url::parse("https://" + serviceHost);
}

OrreryCore::Url RacerServiceConfiguration::serviceAPIURL() const {
    return serviceBaseURL().appendingPathComponent(projectID).appendingPathComponent("v1");
}

// Identifier and channel come from the checked configuration, version and build from the given
// bundle. An absent version or build becomes empty text rather than an error.
OrreryCore::ClientIdentity RacerServiceConfiguration::clientIdentity(const OrreryCore::ApplicationBundle& bundle) const {
    OrreryCore::ClientIdentity identity;
    identity.bundleID = bundleIdentifier;
    identity.version = bundle.string("CFBundleShortVersionString").value_or("");
    identity.build = bundle.string("CFBundleVersion").value_or("");
    identity.channel = OrreryCore::DistributionChannel{distributionChannel};
    identity.platform = OrreryCore::ClientPlatform::macos;
    return identity;
}

}  // namespace RacerServices
