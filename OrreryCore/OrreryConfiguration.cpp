/*
 * Turns host settings into the base URLs of the two environments and builds the API root from
 * baseURL. Each base URL is checked once, on first use, and a bad setting ends the process there.
 */
#include "OrreryCore/OrreryConfiguration.h"

#include <cstdio>
#include <cstdlib>

#include "OrreryCore/ApplicationBundle.h"

namespace OrreryCore {

namespace {

Url environmentBaseURL(std::string_view settingKey, bool staging) {
    const std::string host = ApplicationBundle::requiredSetting(settingKey);
    const auto url = Url::parse("https://" + host);
    // The parsed host must equal the whole setting, so "api.example.com:8443" or a host followed
    // by a path is refused.
    const bool bare = url && url->host() == host && !url->user() && !url->port() && url->path().empty() &&
                      !url->query() && !url->fragment();
    const bool namesStaging = host.find("staging") != std::string::npos;
    // The name must match the environment in both directions: "staging" in the production host is
    // refused, and so is a staging host without it.
    if (!bare || namesStaging != staging) {
        std::fprintf(stderr, "The setting \"%.*s\" does not name a usable %s host: %s\n",
                     static_cast<int>(settingKey.size()), settingKey.data(), staging ? "staging" : "production",
                     host.c_str());
        std::abort();
    }
    return *url;
}

}  // namespace

Url OrreryConfiguration::apiRootURL() const { return baseURL.appendingPathComponent(projectID).appendingPathComponent("v1"); }

const Url& OrreryConfiguration::productionBaseURL() {
    static const Url url = environmentBaseURL("OrreryProductionHost", false);
    return url;
}

const Url& OrreryConfiguration::stagingBaseURL() {
    static const Url url = environmentBaseURL("OrreryStagingHost", true);
    return url;
}

}  // namespace OrreryCore
