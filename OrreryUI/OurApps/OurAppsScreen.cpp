/*
 * Holds the screen's rules as free functions, apart from any Qt object. The presenter asks them
 * which content to show, what the placeholders contain and how many columns fit, and passes a
 * pressed action to perform() with handlers for its effects. Since a link's answer may come after
 * perform() has returned, the callbacks there own copies of what they use. The only lasting state
 * is the pair of placeholder links.
 */
#include "OrreryUI/OurApps/OurAppsScreen.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "OrreryCore/ApplicationBundle.h"
#include "RavuzUzov/Base/JsonRawValues.h"

namespace OrreryUI::OurAppsScreen {

using OrreryCore::OurAppAction;
using OrreryCore::OurAppDestination;
using OrreryCore::PromotedApp;
using OrreryCore::Url;

namespace {

// The https root of a host the application's settings name.
Url rootOf(std::string_view settingKey) {
    const std::string text = "https://" + OrreryCore::ApplicationBundle::requiredSetting(settingKey) + "/";
    // The settings are part of the program and checked at start; a host that forms no
    // address would only make a placeholder button (which opens nothing) show nothing.
    return Url::parse(text).value_or(*Url::parse("https://localhost/"));
}

}  // namespace

Content content(bool hasVisibleApps, bool isPending, bool hasFailed) {
    // The order is the rule: known cards stay up during a refresh or after a failed one, and a
    // pending load hides an earlier failure.
    if (hasVisibleApps) return Content::grid;
    if (isPending) return Content::placeholder;
    return hasFailed ? Content::unavailable : Content::empty;
}

bool isThisApp(const PromotedApp& app, const std::optional<std::string>& thisBundleID) {
    return app.matchesBundleID(thisBundleID);
}

std::vector<PromotedApp> placeholderApps() {
    std::vector<PromotedApp> apps;
    for (int index = 0; index < 4; ++index) {
        PromotedApp app;
        app.id = "placeholder-" + std::to_string(index);
        app.name = "Placeholder app";
        app.shortDescription = "A short description of the app, about as long as the real ones are.";
        app.platforms = {"ios", "ipados", "macos"};
        apps.push_back(std::move(app));
    }
    return apps;
}

std::vector<OurAppAction> placeholderActions() {
    // Being static, the two links are built once, on the first call, and copied into each result.
    static const Url store = rootOf("OrreryAppStoreWebHost");
    static const Url website = rootOf("OrreryProductionHost");
    return {OurAppAction{OurAppDestination::appStore, OurAppAction::Open{store, std::nullopt}},
            OurAppAction{OurAppDestination::website, OurAppAction::Open{website, std::nullopt}}};
}

int gridColumns(double width) {
    if (!std::isfinite(width)) return 1;
    // n columns need n * 300 + (n - 1) * 16 points, so one spacing is added to the room and to
    // each column before dividing. A width of 656 gives 632 / 316 = 2 columns; 655 gives just
    // under 2, so 1.
    const double fitting = std::floor((width - 2 * gridHorizontalPadding + gridSpacing) / (gridMinimumColumn + gridSpacing));
    // Capped before the cast, because converting a double beyond the range of int is undefined.
    return fitting < 1 ? 1 : static_cast<int>(std::min(fitting, 1000.0));
}

std::string title(const ShownCode& code) { return code.app + " \u00B7 " + std::string(OrreryCore::title(code.destination)); }

std::string codeAccessibilityLabel(const ShownCode& code) { return "QR code for " + code.url.text(); }

void perform(const OurAppAction& action, const PromotedApp& app, const ActionHandlers& handlers) {
    std::visit(
        [&](const auto& kind) {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, OurAppAction::StoreSheet>) {
                handlers.reportTap();
                handlers.open(kind.fallback, [](bool) {});
            } else if constexpr (std::is_same_v<Kind, OurAppAction::Open>) {
                handlers.reportTap();
                // Copies the opener and the fallback, since the handlers and the action may be
                // gone when the answer arrives. The fallback's own answer is ignored, so there is
                // at most one further attempt.
                handlers.open(kind.target, [open = handlers.open, fallback = kind.fallback](bool opened) {
                    if (!opened && fallback) open(*fallback, [](bool) {});
                });
            } else if constexpr (std::is_same_v<Kind, OurAppAction::OpenOrShowCode>) {
                // Put together before opening, while the app and the action are still there to
                // read; the callback then owns it.
                ShownCode shown{app.name, action.destination, kind.code, kind.url};
                handlers.open(kind.target, [report = handlers.reportTap, show = handlers.showCode,
                                            shown = std::move(shown)](bool opened) {
                    if (opened) {
                        report();
                    } else {
                        show(shown);
                    }
                });
            } else {
                handlers.showCode(ShownCode{app.name, action.destination, kind.code, kind.url});
            }
        },
        action.kind);
}

std::string cardIdentifier(const std::string& appID) { return "ourApps.card." + appID; }

std::string actionIdentifier(const std::string& appID, OurAppDestination destination) {
    return "ourApps.action." + appID + "." + std::string(RavuzUzov::Json::rawValue(destination));
}

}  // namespace OrreryUI::OurAppsScreen
