/*
 * Reads an app entry from JSON and writes it back, and answers which address belongs to which
 * destination. The raw-name table serves the destination enum, while the two switch-based lookups
 * turn a destination into one of the app's stored addresses. Nothing is cached or shared between
 * calls, so each answer reflects the fields as they stand.
 */
#include "OrreryCore/PromotedApp.h"

#include "RavuzUzov/Base/Json.h"

namespace OrreryCore {

using RavuzUzov::Json::ObjectWriter;
using RavuzUzov::Json::Reader;
using RavuzUzov::Json::Value;

namespace {
constexpr RavuzUzov::Json::EnumEntry<OurAppDestination> destinationNames[] = {
    {OurAppDestination::appStore, "appstore"},
    {OurAppDestination::testFlight, "testflight"},
    {OurAppDestination::website, "website"},
};
}  // namespace

// The unnamed parameter only selects this overload by its type; its value is ignored.
std::span<const RavuzUzov::Json::EnumEntry<OurAppDestination>> rawValues(OurAppDestination) { return destinationNames; }

std::optional<OurAppDestination> ourAppDestinationFromRaw(std::string_view raw) {
    return RavuzUzov::Json::enumFromRaw<OurAppDestination>(raw);
}

std::string_view title(OurAppDestination destination) {
    switch (destination) {
    case OurAppDestination::appStore: return "App Store";
    case OurAppDestination::testFlight: return "TestFlight";
    case OurAppDestination::website: return "Website";
    }
    // Reached only by a value outside the three enumerators, such as one made by a cast; the
    // result is then an empty view.
    return {};
}

// Returns a reference into this app, so it must not outlive the app. Website shares the final
// return with values outside the enum, which leaves no path without a member to refer to.
const std::optional<Url>& PromotedApp::url(OurAppDestination destination) const {
    switch (destination) {
    case OurAppDestination::appStore: return appStoreURL;
    case OurAppDestination::testFlight: return testflightURL;
    case OurAppDestination::website: break;
    }
    return websiteURL;
}

const std::optional<Url>& PromotedApp::clickURL(OurAppDestination destination) const {
    switch (destination) {
    case OurAppDestination::appStore: return appStoreClickURL;
    case OurAppDestination::testFlight: return testflightClickURL;
    case OurAppDestination::website: break;
    }
    return websiteClickURL;
}

// Returns a copy, unlike url(). With only TestFlight and website set, the result is the TestFlight
// address; click addresses are never consulted.
std::optional<Url> PromotedApp::firstLinkURL() const {
    if (appStoreURL) return appStoreURL;
    if (testflightURL) return testflightURL;
    return websiteURL;
}

// Comparing the two optionals directly would make two absent identifiers equal; here absent or
// empty text on either side matches nothing.
bool PromotedApp::matchesBundleID(const std::optional<std::string>& other) const {
    return other && !other->empty() && bundleID && *bundleID == *other;
}

// Assigns straight into `out`, so an exception partway leaves the earlier fields already replaced.
void fromJson(const Reader& reader, PromotedApp& out) {
    out.id = reader.get<std::string>("id");
    out.project = reader.get<std::string>("project");
    out.name = reader.get<std::string>("name");
    out.shortDescription = reader.get<std::string>("shortDescription");
    out.platforms = reader.get<std::vector<std::string>>("platforms");
    out.iconURL = decodeOptionalUrl(reader, "iconURL");
    out.headerURL = decodeOptionalUrl(reader, "headerURL");
    out.appStoreURL = decodeOptionalUrl(reader, "appStoreURL");
    out.testflightURL = decodeOptionalUrl(reader, "testflightURL");
    out.websiteURL = decodeOptionalUrl(reader, "websiteURL");
    out.bundleID = reader.getOptional<std::string>("bundleID");
    out.appStoreClickURL = decodeOptionalUrl(reader, "appStoreClickURL");
    out.testflightClickURL = decodeOptionalUrl(reader, "testflightClickURL");
    out.websiteClickURL = decodeOptionalUrl(reader, "websiteClickURL");
}

// The keys must stay spelled as in fromJson, or a written app loses fields when read back.
Value toJson(const PromotedApp& app) {
    return ObjectWriter()
        .put("id", app.id)
        .put("project", app.project)
        .put("name", app.name)
        .put("shortDescription", app.shortDescription)
        .put("platforms", app.platforms)
        .putOptional("iconURL", app.iconURL)
        .putOptional("headerURL", app.headerURL)
        .putOptional("appStoreURL", app.appStoreURL)
        .putOptional("testflightURL", app.testflightURL)
        .putOptional("websiteURL", app.websiteURL)
        .putOptional("bundleID", app.bundleID)
        .putOptional("appStoreClickURL", app.appStoreClickURL)
        .putOptional("testflightClickURL", app.testflightClickURL)
        .putOptional("websiteClickURL", app.websiteClickURL)
        .take();
}

}  // namespace OrreryCore
