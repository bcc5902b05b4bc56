#pragma once
// Which buttons an app of the maker's catalogue gets on this platform, in which order,
// and what pressing each one does.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "OrreryCore/PromotedApp.h"
#include "OrreryCore/Url.h"

namespace OrreryCore {

enum class AppPlatform { iPhone, iPad, mac, appleTV, vision };

std::span<const RavuzUzov::Json::EnumEntry<AppPlatform>> rawValues(AppPlatform);
std::optional<AppPlatform> appPlatformFromRaw(std::string_view raw);
std::string_view displayName(AppPlatform platform);
inline constexpr AppPlatform allAppPlatforms[] = {AppPlatform::iPhone, AppPlatform::iPad, AppPlatform::mac,
                                                  AppPlatform::appleTV, AppPlatform::vision};
// `mac` whenever isMac, else `iPad` when isPad, else `iPhone`.
AppPlatform currentAppPlatform(bool isPad, bool isMac);

struct OurAppAction {
    // Present the store's product page in the program; open `fallback` where none can be shown.
    struct StoreSheet {
        std::string productID;
        Url fallback;
        friend bool operator==(const StoreSheet&, const StoreSheet&) = default;
    };
    // Open `target`; when it cannot be opened and there is a fallback, open that.
    struct Open {
        Url target;
        std::optional<Url> fallback;
        friend bool operator==(const Open&, const Open&) = default;
    };
    // Open `target`; when it cannot be opened, show a code of `code` with `url`.
    struct OpenOrShowCode {
        Url target;
        Url code;
        Url url;
        friend bool operator==(const OpenOrShowCode&, const OpenOrShowCode&) = default;
    };
    // Show a scannable code of `code` together with the plain address `url`.
    struct QrCode {
        Url code;
        Url url;
        friend bool operator==(const QrCode&, const QrCode&) = default;
    };
    using Kind = std::variant<StoreSheet, Open, OpenOrShowCode, QrCode>;

    OurAppDestination destination;
    Kind kind;

    OurAppDestination id() const { return destination; }
    std::string_view title() const { return OrreryCore::title(destination); }
    bool opensDirectly() const { return !std::holds_alternative<QrCode>(kind); }

    friend bool operator==(const OurAppAction&, const OurAppAction&) = default;
};

namespace OurApps {

// Zero to three actions, at most one per destination, in the order App Store,
// TestFlight, website. `source` is the running program's bundle identifier, added to the
// click addresses that TV codes carry. Only addresses this program may open are offered
// to be opened (see isOpenable); an action whose catalogue address may not be opened is
// left out.
std::vector<OurAppAction> actions(const PromotedApp& app, AppPlatform platform, const std::optional<std::string>& source);

// Display names of platform names, element by element; unknown names stay as they are.
std::vector<std::string> platformNames(const std::vector<std::string>& names);

// The App Store product number: digits after "id" in the last path component that is
// "id" and 1 to 20 ASCII digits.
std::optional<std::string> appStoreProductID(const Url& url);
// The "https" address under the Mac App Store scheme; any other address unchanged.
Url macAppStoreURL(const Url& url);
// The TV App Store link of a product number.
Url tvAppStoreURL(std::string_view productID);
// The click address with one "from" item naming the source in place of any others.
Url attributed(const Url& url, const std::optional<std::string>& source);

// The catalogue comes from the network: an address from it is handed to the system to open
// only when it is "https". The two store schemes are opened only in the links this code
// builds itself (the Mac store form of an https address, the TV link of a product number),
// never when the catalogue names them.
bool isOpenable(const Url& url);

}  // namespace OurApps

}  // namespace OrreryCore
