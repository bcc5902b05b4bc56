/*
 * Fits a kept service report to the running build, and converts the report and its snapshot to and
 * from JSON. A snapshot first checks that it belongs to the caller's bundle and channel, then
 * hands out its status as it is or has it evaluated for the caller's version. The kept status is
 * never altered, since evaluation works on a copy.
 */
#include "OrreryCore/ServiceStatus.h"

#include "OrreryCore/VersionNumber.h"
#include "RavuzUzov/Base/Json.h"

namespace OrreryCore {

using RavuzUzov::Json::ObjectWriter;
using RavuzUzov::Json::Reader;
using RavuzUzov::Json::Value;

ServiceStatus ServiceStatus::evaluated(std::string_view appVersion) const {
    ServiceStatus result = *this;
    // Tests whether there is an answer, not what it is: a stored false still goes on to the
    // evaluation. Without one, isDeprecated is cleared too, even if it was sent.
    if (!isPrerelease) {
        result.isPrerelease.reset();
        result.isDeprecated.reset();
        return result;
    }
    result.isPrerelease = VersionNumber::isPrerelease(appVersion, productionVersion);
    result.isDeprecated = VersionNumber::isDeprecated(appVersion, minimumVersion);
    return result;
}

void fromJson(const Reader& reader, ServiceStatus& out) {
    out.service = reader.getOptional<std::string>("service");
    out.project = reader.getOptional<std::string>("project");
    out.productionVersion = reader.getOptional<std::string>("productionVersion");
    out.minimumVersion = reader.getOptional<std::string>("minimumVersion");
    out.isPrerelease = reader.getOptional<bool>("isPrerelease");
    out.isDeprecated = reader.getOptional<bool>("isDeprecated");
    out.accountConfigured = reader.getOptional<bool>("accountConfigured").value_or(false);
    out.diagnosticsEnabled = reader.getOptional<bool>("diagnosticsEnabled").value_or(true);
}

Value toJson(const ServiceStatus& status) {
    // The last two flags are written every time, so a default filled in on reading is explicit in
    // the next copy.
    return ObjectWriter()
        .putOptional("service", status.service)
        .putOptional("project", status.project)
        .putOptional("productionVersion", status.productionVersion)
        .putOptional("minimumVersion", status.minimumVersion)
        .putOptional("isPrerelease", status.isPrerelease)
        .putOptional("isDeprecated", status.isDeprecated)
        .put("accountConfigured", status.accountConfigured)
        .put("diagnosticsEnabled", status.diagnosticsEnabled)
        .take();
}

std::optional<std::pair<ServiceStatus, bool>> ServiceSnapshot::statusFor(const ClientIdentity& identity) const {
    if (bundleID != identity.bundleID || channel.rawValue != identity.channel.rawValue) return std::nullopt;
    // Only equality counts, so a step back to an older version is evaluated again just as an
    // update is.
    if (appVersion == identity.version) return std::pair{status, false};
    return std::pair{status.evaluated(identity.version), true};
}

void fromJson(const Reader& reader, ServiceSnapshot& out) {
    out.status = reader.get<ServiceStatus>("status");
    out.bundleID = reader.get<std::string>("bundleID");
    out.appVersion = reader.get<std::string>("appVersion");
    out.channel = reader.get<DistributionChannel>("channel");
    // Wrapped by hand from a bare number, the counterpart of secondsSinceReference in toJson; both
    // must keep the same unit.
    out.checkedAt = RavuzUzov::Timestamp{reader.get<double>("checkedAt")};
}

Value toJson(const ServiceSnapshot& snapshot) {
    return ObjectWriter()
        .put("status", snapshot.status)
        .put("bundleID", snapshot.bundleID)
        .put("appVersion", snapshot.appVersion)
        .put("channel", snapshot.channel)
        .put("checkedAt", snapshot.checkedAt.secondsSinceReference)
        .take();
}

}  // namespace OrreryCore
