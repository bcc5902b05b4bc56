#pragma once
// The back end's report on the service for this build, carried by every check-in
// answer, and the copy of it kept across launches.

#include <optional>
#include <string>
#include <utility>

#include "OrreryCore/ClientIdentity.h"
#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace OrreryCore {

struct ServiceStatus {
    std::optional<std::string> service;
    std::optional<std::string> project;
    std::optional<std::string> productionVersion;
    std::optional<std::string> minimumVersion;
    std::optional<bool> isPrerelease;
    std::optional<bool> isDeprecated;
    bool accountConfigured = false;
    bool diagnosticsEnabled = true;  // a status that does not say allows diagnostic reports

    std::optional<bool> isReleased() const {
        if (!isPrerelease) return std::nullopt;
        return !*isPrerelease;
    }

    // The two version facts worked out again for `appVersion`. The back end's own
    // answers never enter the result; whether it gave a pre-release answer at all does.
    ServiceStatus evaluated(std::string_view appVersion) const;

    friend bool operator==(const ServiceStatus&, const ServiceStatus&) = default;
};

// Every key may be missing or null; a present value of the wrong kind fails the read.
void fromJson(const RavuzUzov::Json::Reader& reader, ServiceStatus& out);
RavuzUzov::Json::Value toJson(const ServiceStatus& status);

struct ServiceSnapshot {
    ServiceStatus status;  // exactly as the back end sent it
    std::string bundleID;
    std::string appVersion;
    DistributionChannel channel;
    RavuzUzov::Timestamp checkedAt;  // coded as seconds since 2001-01-01 00:00:00 UTC

    // The status for the running build: none when the snapshot belongs to another bundle
    // or channel; unchanged and confirmed for the same version; re-evaluated and
    // provisional (second = true) after an update.
    std::optional<std::pair<ServiceStatus, bool>> statusFor(const ClientIdentity& identity) const;

    friend bool operator==(const ServiceSnapshot&, const ServiceSnapshot&) = default;
};

// All five keys required.
void fromJson(const RavuzUzov::Json::Reader& reader, ServiceSnapshot& out);
RavuzUzov::Json::Value toJson(const ServiceSnapshot& snapshot);

}  // namespace OrreryCore
