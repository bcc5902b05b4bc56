#pragma once
// The decisions of the Our Apps screen: what it shows for the catalogue's state, which card
// is the running app's own, the four placeholder cards it shows while the first list loads,
// how many columns its grid has, and what pressing a card's button does.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "OrreryCore/OurApps.h"
#include "OrreryCore/PromotedApp.h"
#include "OrreryCore/Url.h"

namespace OrreryUI::OurAppsScreen {

// The cards; the pulsing placeholder grid while no list is known and one is on its way;
// "No Apps to Show" after an empty list; "Our Apps Unavailable" after a failure.
enum class Content { grid, placeholder, empty, unavailable };
Content content(bool hasVisibleApps, bool isPending, bool hasFailed);

// The running app's own entry: its bundle identifier is present, not empty, and equal.
bool isThisApp(const OrreryCore::PromotedApp& app, const std::optional<std::string>& thisBundleID);

// The four cards of the placeholder grid ("placeholder-0" … "placeholder-3") and the two
// buttons each shows; the buttons never open anything.
std::vector<OrreryCore::PromotedApp> placeholderApps();
std::vector<OrreryCore::OurAppAction> placeholderActions();

// The grid: as many columns of at least 300 points as fit between the 20-point margins, 16
// apart; at least one.
inline constexpr double gridMinimumColumn = 300;
inline constexpr double gridSpacing = 16;
inline constexpr double gridHorizontalPadding = 20;
inline constexpr double gridVerticalPadding = 16;
int gridColumns(double width);

// What the QR code sheet shows: the app's name, where the link leads, the link the code
// encodes and the link printed under it.
struct ShownCode {
    std::string app;
    OrreryCore::OurAppDestination destination;
    OrreryCore::Url code;
    OrreryCore::Url url;
    friend bool operator==(const ShownCode&, const ShownCode&) = default;
};
// "<name> · <destination title>".
std::string title(const ShownCode& code);
// "QR code for <url>".
std::string codeAccessibilityLabel(const ShownCode& code);
inline constexpr double codeSide = 240;
inline constexpr int codeScale = 16;
inline constexpr double codeQuietZone = codeSide / 14;
inline constexpr double codeCornerRadius = 20;

// What carrying out an action needs of the screen. `open` hands a link to the system and
// calls its second argument later, on the main thread, with whether the system opened it.
struct ActionHandlers {
    std::function<void(const OrreryCore::Url&, std::function<void(bool opened)>)> open;
    std::function<void()> reportTap;
    std::function<void(ShownCode)> showCode;
};

// Carries out a pressed button of `app`:
// - a store sheet: reports the tap, then opens the fallback (no sheet is shown here);
// - open: reports the tap, then opens the link, and the fallback when the system refuses it
//   (no second report);
// - open or show a code: opens the link; reports the tap only once the system has opened it,
//   else shows the code;
// - a code: shows it, and reports nothing.
void perform(const OrreryCore::OurAppAction& action, const OrreryCore::PromotedApp& app, const ActionHandlers& handlers);

// Accessibility identifiers.
std::string cardIdentifier(const std::string& appID);
std::string actionIdentifier(const std::string& appID, OrreryCore::OurAppDestination destination);
inline constexpr const char* tryAgainIdentifier = "ourApps.tryAgain";
inline constexpr const char* codeDoneIdentifier = "ourApps.codeDone";

}  // namespace OrreryUI::OurAppsScreen
