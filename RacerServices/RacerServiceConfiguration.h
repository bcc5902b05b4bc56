#pragma once
// What the game knows about the maker's back-end services, read from its information
// dictionary and checked against the fixed rules of the two editions: which edition it is,
// the back-end project and environment, the cloud container, the prefix of the account's
// keyring items, the browser sign-in's callback scheme, the crash reporter's project and the
// distribution channel. The check stops at the first key that breaks a rule; there are no
// defaults. A build whose dictionary fails runs without the account, support, Our Apps and
// crash-reporting services.

#include <stdexcept>
#include <string>
#include <string_view>

#include "OrreryCore/ApplicationBundle.h"
#include "OrreryCore/ClientIdentity.h"
#include "OrreryCore/Url.h"
#include "RavuzUzov/Base/JsonFwd.h"

namespace RacerServices {

struct RacerServiceConfiguration {
    enum class Environment { staging, production };

    // The check's failure: the key whose value is missing (absent, or not a usable text) or
    // breaks its rule. A wrong browser callback scheme is reported under "callback schemes".
    class ConfigurationError : public std::runtime_error {
    public:
        enum class Kind { missing, invalid };
        ConfigurationError(Kind kind, std::string key);
        Kind kind() const { return kind_; }
        const std::string& key() const { return key_; }
        static ConfigurationError missing(std::string key) { return {Kind::missing, std::move(key)}; }
        static ConfigurationError invalid(std::string key) { return {Kind::invalid, std::move(key)}; }
        friend bool operator==(const ConfigurationError& a, const ConfigurationError& b) {
            return a.kind_ == b.kind_ && a.key_ == b.key_;
        }

    private:
        Kind kind_;
        std::string key_;
    };

    // One of the two editions of the family, told apart by the bundle identifier alone.
    struct Edition {
        std::string_view bundleIdentifier;
        std::string_view word;  // in the callback scheme
        std::string_view crashReporterProject;
        // The crash reporter's ingest project: 16 digits, the last path component of its endpoint.
        std::string_view crashReporterProjectID;
    };
    static constexpr Edition editions[] = {
        {"com.tindle.Sumvale.Kerbdash", "kerbdash", "sumvale-kerbdash", "4507311022391296"},
        {"com.tindle.Sumvale.Orbitdash", "orbitdash", "sumvale-orbitdash", "4507311022391297"},
    };
    // The edition of a bundle identifier; none for any other.
    static const Edition* edition(std::string_view bundleIdentifier);
    // "com.tindle.sumvale." + the edition's word + ".auth".
    static std::string callbackScheme(const Edition& edition);

    static constexpr std::string_view projectIdentifier = "sumvale";
    // The information-dictionary keys of the crash reporter's project and endpoint.
    static constexpr std::string_view crashReporterProjectKey = "RacerCrashReporterProject";
    static constexpr std::string_view crashReporterEndpointKey = "RacerCrashReporterEndpoint";
    // The one host crash reports would be taken in at. Reports stay on this computer; the
    // name is reserved, so nothing could ever reach it.
    static constexpr std::string_view crashReporterIngestHost = "crash-ingest.sumvale.invalid";

    std::string bundleIdentifier;
    std::string projectID;
    Environment environment = Environment::production;
    std::string cloudContainer;
    std::string keychainService;
    std::string authCallbackScheme;
    std::string diagnosticsProject;
    std::string distributionChannel;
    // The back end's host, as the dictionary names it for the environment.
    std::string serviceHost;

    // Throws ConfigurationError; a bundle without a dictionary fails on its identifier.
    explicit RacerServiceConfiguration(const OrreryCore::ApplicationBundle& bundle);
    // Throws ConfigurationError. Anything but an object counts as an empty dictionary.
    static RacerServiceConfiguration fromInfoDictionary(const RavuzUzov::Json::Value& info);

    // "staging" or "production".
    static std::string_view rawValue(Environment environment);
    // The back end's host in the environment: the dictionary's "OrreryProductionHost" or
    // "OrreryStagingHost" (the application's own unless a family's service file named
    // another); empty when it names none.
    static std::string apiHost(Environment environment, const RavuzUzov::Json::Value& info);
    // A bare host name: https://<host> forms an address with that host and nothing else.
    static bool isHostName(std::string_view host);
    // The information-dictionary key of the environment's host.
    static std::string_view hostKey(Environment environment);

    // "https://" + the service host, no path.
    OrreryCore::Url serviceBaseURL() const;
    // serviceBaseURL / projectID / "v1".
    OrreryCore::Url serviceAPIURL() const;
    // What every back-end request says of this build.
    OrreryCore::ClientIdentity clientIdentity(const OrreryCore::ApplicationBundle& bundle) const;

    friend bool operator==(const RacerServiceConfiguration&, const RacerServiceConfiguration&) = default;

private:
    RacerServiceConfiguration() = default;
};

}  // namespace RacerServices
