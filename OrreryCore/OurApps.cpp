/*
 * Decides what each link of a promoted app does on a given platform: open a store sheet, open an
 * address, or show it as a code to scan. actions() walks the destinations, filters addresses by
 * scheme except on a TV, and leaves the App Store case to appStoreKind(), which builds on the
 * product-number, Mac-scheme and TV-link helpers. A code may carry a click address marked with the
 * caller's source, while addresses opened directly stay unmarked. Apart from the TV store host,
 * read from the settings once, the code keeps no state.
 */
#include "OrreryCore/OurApps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "OrreryCore/ApplicationBundle.h"
#include "RavuzUzov/Base/Json.h"

namespace OrreryCore {

namespace {

constexpr RavuzUzov::Json::EnumEntry<AppPlatform> platformEntries[] = {
    {AppPlatform::iPhone, "ios"},   {AppPlatform::iPad, "ipados"},      {AppPlatform::mac, "macos"},
    {AppPlatform::appleTV, "tvos"}, {AppPlatform::vision, "visionos"},
};

constexpr std::string_view macStoreScheme = "macappstore";
constexpr std::string_view tvStoreScheme = "com.apple.TVAppStore";

std::string lowercased(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool listsPlatform(const PromotedApp& app, AppPlatform platform) {
    const auto raw = RavuzUzov::Json::rawValue(platform);
    return std::find(app.platforms.begin(), app.platforms.end(), raw) != app.platforms.end();
}

// The address a TV code carries: the attributed click address, or the plain address.
Url codeAddress(const PromotedApp& app, OurAppDestination destination, const std::optional<std::string>& source) {
    if (const auto& click = app.clickURL(destination)) return OurApps::attributed(*click, source);
    return *app.url(destination);
}

// Gives no value when the app is not listed for the platform, so no store action appears. The TV
// is the exception: it still shows a code, which can be scanned with another device.
// app.appStoreURL must hold a value.
std::optional<OurAppAction::Kind> appStoreKind(const PromotedApp& app, AppPlatform platform,
                                               const std::optional<std::string>& source) {
    const Url& store = *app.appStoreURL;
    const bool listed = listsPlatform(app, platform);
    switch (platform) {
    case AppPlatform::iPhone:
    case AppPlatform::iPad: {
        if (!listed) return std::nullopt;
        if (auto product = OurApps::appStoreProductID(store)) return OurAppAction::StoreSheet{*product, store};
        return OurAppAction::Open{store, std::nullopt};
    }
    case AppPlatform::mac: {
        if (!listed) return std::nullopt;
        Url target = OurApps::macAppStoreURL(store);
        std::optional<Url> fallback;
        // macAppStoreURL returns its input when it cannot change the scheme; a fallback equal to
        // the target would only repeat the same attempt.
        if (!(target == store)) fallback = store;
        return OurAppAction::Open{std::move(target), std::move(fallback)};
    }
    case AppPlatform::appleTV: {
        Url code = codeAddress(app, OurAppDestination::appStore, source);
        if (listed) {
            if (auto product = OurApps::appStoreProductID(store)) {
                return OurAppAction::OpenOrShowCode{OurApps::tvAppStoreURL(*product), std::move(code), store};
            }
        }
        return OurAppAction::QrCode{std::move(code), store};
    }
    case AppPlatform::vision:
        if (!listed) return std::nullopt;
        return OurAppAction::Open{store, std::nullopt};
    }
    return std::nullopt;
}

}  // namespace

std::span<const RavuzUzov::Json::EnumEntry<AppPlatform>> rawValues(AppPlatform) { return platformEntries; }

std::optional<AppPlatform> appPlatformFromRaw(std::string_view raw) { return RavuzUzov::Json::enumFromRaw<AppPlatform>(raw); }

std::string_view displayName(AppPlatform platform) {
    switch (platform) {
    case AppPlatform::iPhone: return "iPhone";
    case AppPlatform::iPad: return "iPad";
    case AppPlatform::mac: return "Mac";
    case AppPlatform::appleTV: return "Apple TV";
    case AppPlatform::vision: return "Apple Vision Pro";
    }
    return {};
}

// isMac wins over isPad when both are set. Apple TV and Vision Pro are not results of this
// function.
AppPlatform currentAppPlatform(bool isPad, bool isMac) {
    if (isMac) return AppPlatform::mac;
    return isPad ? AppPlatform::iPad : AppPlatform::iPhone;
}

namespace OurApps {

std::vector<OurAppAction> actions(const PromotedApp& app, AppPlatform platform, const std::optional<std::string>& source) {
    std::vector<OurAppAction> list;
    // On a TV nothing from the catalogue is opened: codes are only shown, and the one link
    // opened there is built from the product number. Elsewhere every action opens the
    // catalogue's address itself, or the Mac store form built from it, so that address
    // must be one a server may hand us.
    const bool opensCatalogueAddresses = platform != AppPlatform::appleTV;
    if (app.appStoreURL && (!opensCatalogueAddresses || isOpenable(*app.appStoreURL))) {
        if (auto kind = appStoreKind(app, platform, source)) list.push_back({OurAppDestination::appStore, std::move(*kind)});
    }
    // The App Store action, if there is one, stands first, then TestFlight, then the website.
    // These two do not depend on the app's platform list.
    for (const auto destination : {OurAppDestination::testFlight, OurAppDestination::website}) {
        const auto& plain = app.url(destination);
        if (!plain) continue;
        if (!opensCatalogueAddresses) {
            list.push_back({destination, OurAppAction::QrCode{codeAddress(app, destination, source), *plain}});
        } else if (isOpenable(*plain)) {
            list.push_back({destination, OurAppAction::Open{*plain, std::nullopt}});
        }
    }
    return list;
}

// Keeps order and duplicates. Apple Watch has no AppPlatform value and is named here; an unknown
// name passes through, so "ios", "watchos", "foo" gives "iPhone", "Apple Watch", "foo".
std::vector<std::string> platformNames(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const auto& name : names) {
        if (const auto platform = appPlatformFromRaw(name)) {
            out.emplace_back(displayName(*platform));
        } else if (name == "watchos") {
            out.emplace_back("Apple Watch");
        } else {
            out.push_back(name);
        }
    }
    return out;
}

// Searches from the end, so that a component beginning with "id" earlier in the path does not win:
// in /app/id7/id123 the result is "123". A component such as "ideas" fails the digit test and the
// search moves on.
std::optional<std::string> appStoreProductID(const Url& url) {
    const auto components = url.pathComponents();
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        const std::string_view component = *it;
        if (component.substr(0, 2) != "id") continue;
        const auto digits = component.substr(2);
        if (digits.empty() || digits.size() > 20) continue;
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::string(digits);
        }
    }
    return std::nullopt;
}

Url macAppStoreURL(const Url& url) {
    if (lowercased(url.scheme()) != "https") return url;
    return url.withScheme(macStoreScheme).value_or(url);
}

// The host is read on the first call and kept for the process. productID goes into the path
// unescaped; appStoreKind passes the digits found by appStoreProductID.
Url tvAppStoreURL(std::string_view productID) {
    static const std::string host = ApplicationBundle::requiredSetting("OrreryAppStoreWebHost");
    const std::string text = std::string(tvStoreScheme) + "://" + host + "/app/id" + std::string(productID);
    auto url = Url::parse(text);
    if (!url) {
        std::fprintf(stderr, "The TV App Store link does not form an address: %s\n", text.c_str());
        std::abort();
    }
    return *url;
}

// With source "tv", the query "a=1&from=x&b=2" becomes "a=1&b=2&from=tv": the new item goes last
// whatever the old one's place. An absent or empty source leaves the address untouched, an
// existing "from" included.
Url attributed(const Url& url, const std::optional<std::string>& source) {
    if (!source || source->empty()) return url;
    // Other items keep their encoded form byte for byte; only "from" items are replaced.
    std::vector<std::string_view> kept;
    if (url.query() && !url.query()->empty()) {
        std::string_view rest = *url.query();
        while (true) {
            const std::size_t amp = rest.find('&');
            const auto item = rest.substr(0, amp);
            // The name is decoded for the comparison, so "%66rom=x" counts as "from" too; a name
            // that does not decode is kept.
            const auto name = percentDecode(item.substr(0, item.find('=')));
            if (!(name && *name == "from")) kept.push_back(item);
            if (amp == std::string_view::npos) break;
            rest = rest.substr(amp + 1);
        }
    }
    std::string query;
    for (const auto item : kept) {
        query += item;
        query += '&';
    }
    query += "from=" + percentEncodeQueryItem(*source);
    return url.withEncodedQuery(std::move(query));
}

// The scheme is compared without regard to ASCII case, so "HTTPS" passes too.
bool isOpenable(const Url& url) { return lowercased(url.scheme()) == "https"; }

}  // namespace OurApps

}  // namespace OrreryCore
