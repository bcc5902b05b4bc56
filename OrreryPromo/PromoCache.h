#pragma once
// What the Our Apps catalogue keeps between launches: the last list the service sent, its
// entity tag and when it came. It is stored in the user defaults as one text, the compact
// JSON object {"etag": …, "apps": […], "loadedAt": …}: "etag" is left out when there is
// none, each app is in the service's own form, and "loadedAt" counts seconds (with
// fractions) since 2001-01-01 00:00:00 UTC, as every other stored date does.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OrreryCore/PromotedApp.h"
#include "RavuzUzov/Base/Timestamp.h"

namespace OrreryPromo {

struct PromoCache {
    std::optional<std::string> etag;
    std::vector<OrreryCore::PromotedApp> apps;  // the whole list, in the service's order
    RavuzUzov::Timestamp loadedAt;

    friend bool operator==(const PromoCache&, const PromoCache&) = default;
};

// None for anything but such an object: text that is not JSON, a missing or null "apps" or
// "loadedAt", a value of the wrong kind, or one app that cannot be read. Never throws.
std::optional<PromoCache> decodePromoCache(std::string_view text);
// None when the value cannot be written (a date that is not finite). Never throws.
std::optional<std::string> encodePromoCache(const PromoCache& cache);

}  // namespace OrreryPromo
