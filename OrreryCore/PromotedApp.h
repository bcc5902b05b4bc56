#pragma once
// One of the maker's other apps as the back end's app catalogue lists it.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "OrreryCore/Url.h"
#include "RavuzUzov/Base/JsonFwd.h"

namespace OrreryCore {

// Where a button of an app leads.
enum class OurAppDestination { appStore, testFlight, website };

std::span<const RavuzUzov::Json::EnumEntry<OurAppDestination>> rawValues(OurAppDestination);
std::optional<OurAppDestination> ourAppDestinationFromRaw(std::string_view raw);
// "App Store", "TestFlight", "Website".
std::string_view title(OurAppDestination destination);
inline constexpr OurAppDestination allOurAppDestinations[] = {OurAppDestination::appStore,
                                                              OurAppDestination::testFlight,
                                                              OurAppDestination::website};

struct PromotedApp {
    std::string id;  // the identity in lists; equality compares every field
    std::string project;
    std::string name;
    std::string shortDescription;
    std::vector<std::string> platforms;  // every name as read, understood or not
    std::optional<Url> iconURL;
    std::optional<Url> headerURL;
    std::optional<Url> appStoreURL;
    std::optional<Url> testflightURL;
    std::optional<Url> websiteURL;
    std::optional<std::string> bundleID;
    std::optional<Url> appStoreClickURL;
    std::optional<Url> testflightClickURL;
    std::optional<Url> websiteClickURL;

    const std::optional<Url>& url(OurAppDestination destination) const;
    const std::optional<Url>& clickURL(OurAppDestination destination) const;
    // The App Store, TestFlight or website address, the first present in that order.
    std::optional<Url> firstLinkURL() const;
    // Same non-empty text as `bundleID`, case-sensitive.
    bool matchesBundleID(const std::optional<std::string>& other) const;

    friend bool operator==(const PromotedApp&, const PromotedApp&) = default;
};

// Required: id, project, name, shortDescription, platforms. A URL field holding text
// that is not an absolute address makes the app unreadable.
void fromJson(const RavuzUzov::Json::Reader& reader, PromotedApp& out);
RavuzUzov::Json::Value toJson(const PromotedApp& app);

}  // namespace OrreryCore
