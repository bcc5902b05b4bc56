#pragma once
// Which back end the service code talks to: the project, the base address and the URL
// scheme under which a browser sign-in returns to the application.

#include <string>

#include "OrreryCore/Url.h"

namespace OrreryCore {

struct OrreryConfiguration {
    std::string projectID;
    Url baseURL;
    std::string authCallbackScheme;

    // The root of every endpoint: baseURL, then projectID, then "v1".
    Url apiRootURL() const;

    // "https://" and the host of each environment, from the application's settings
    // ("OrreryProductionHost", "OrreryStagingHost"). The support desk tells the
    // environments apart by the word "staging" in the host, so a setting that breaks
    // that rule, or does not form a bare https address, stops the process at first use.
    static const Url& productionBaseURL();
    static const Url& stagingBaseURL();

    friend bool operator==(const OrreryConfiguration&, const OrreryConfiguration&) = default;
};

}  // namespace OrreryCore
