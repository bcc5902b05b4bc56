/*
 * Turns an app's platforms, actions and measured button widths into the texts and layout choices
 * of its card. Platform names take one path: they are ranked by the catalogue's order, turned into
 * display names, then joined, once for the eye and once for a screen reader. The layout functions
 * are plain decisions over their arguments. Nothing here keeps state between calls.
 */
#include "OrreryUI/OurApps/OurAppRow.h"

#include <algorithm>
#include <utility>

namespace OrreryUI::OurAppRow {

using OrreryCore::AppPlatform;
using OrreryCore::OurAppAction;
using OrreryCore::OurAppDestination;

namespace {

constexpr const char* noBreakSpace = "\u00A0";
constexpr const char* separator = "\u00A0\u00B7 ";

// Gives the name's position among the known platforms. A name that none of them has gets the
// number of known platforms, one past the last position, so it sorts behind them.
std::size_t rank(const std::string& platform) {
    std::size_t index = 0;
    for (const AppPlatform known : OrreryCore::allAppPlatforms) {
        for (const auto& entry : OrreryCore::rawValues(known)) {
            if (entry.value == known && entry.raw == platform) return index;
        }
        ++index;
    }
    return index;
}

std::string withoutBreaks(const std::string& name) {
    std::string result;
    for (const char character : name) {
        // Testing single bytes is enough in UTF-8: the bytes of a multi-byte character are 0x80 or
        // above, so none of them can equal a space.
        if (character == ' ') {
            result += noBreakSpace;
        } else {
            result += character;
        }
    }
    return result;
}

std::string joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string result;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (index > 0) result += between;
        result += parts[index];
    }
    return result;
}

// The buttons of a row share its width evenly, so a row fits when its widest button fits its share.
double rowWidth(std::vector<double>::const_iterator first, std::vector<double>::const_iterator last, double spacing) {
    // For an empty range max_element returns the end, which must not be dereferenced.
    if (first == last) return 0;
    const auto count = static_cast<double>(std::distance(first, last));
    // Widths 80, 120 and 100 with spacing 10 need 120 * 3 + 10 * 2 = 380, not the 320 of their
    // plain sum.
    return *std::max_element(first, last) * count + spacing * (count - 1);
}

}  // namespace

std::vector<std::string> orderedPlatforms(const std::vector<std::string>& platforms) {
    std::vector<std::pair<std::size_t, std::string>> ranked;
    ranked.reserve(platforms.size());
    for (const auto& platform : platforms) ranked.emplace_back(rank(platform), platform);
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> ordered;
    ordered.reserve(ranked.size());
    for (auto& entry : ranked) ordered.push_back(std::move(entry.second));
    return ordered;
}

std::string platformLine(const std::vector<std::string>& platforms) {
    std::vector<std::string> names = OrreryCore::OurApps::platformNames(orderedPlatforms(platforms));
    // Must come before joining: applied to the finished line, it would also replace the ordinary
    // space in each separator and leave no place to break.
    for (auto& name : names) name = withoutBreaks(name);
    return joined(names, separator);
}

std::string platformAccessibilityLabel(const std::vector<std::string>& platforms) {
    return joined(OrreryCore::OurApps::platformNames(orderedPlatforms(platforms)), ", ");
}

std::string hint(const OurAppAction& action) {
    return std::visit(
        [&action](const auto& kind) -> std::string {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, OurAppAction::StoreSheet> || std::is_same_v<Kind, OurAppAction::OpenOrShowCode>) {
                return "Shows the app in the App Store";
            } else if constexpr (std::is_same_v<Kind, OurAppAction::QrCode>) {
                return "Shows a code to scan with your iPhone or iPad";
            } else {
                if (action.destination == OurAppDestination::website) return "Opens the website";
                return "Opens " + std::string(OrreryCore::title(action.destination));
            }
        },
        action.kind);
}

bool isProminent(const OurAppAction& action, const std::vector<OurAppAction>& actions) {
    // Compares by value, so an action equal to the first one counts as prominent wherever it
    // stands.
    return !actions.empty() && actions.front() == action;
}

ActionArrangement arrangement(const std::vector<double>& widths, double available, double spacing) {
    if (rowWidth(widths.begin(), widths.end(), spacing) <= available) return ActionArrangement::row;
    // The size check also keeps front() and begin() + 1 off an empty list. With 250 available,
    // widths 200, 80 and 90 at spacing 10 need 620 as one row, but 200 fits alone and the others
    // need 90 * 2 + 10 = 190, so the first goes above them.
    if (widths.size() > 1 && widths.front() <= available &&
        rowWidth(widths.begin() + 1, widths.end(), spacing) <= available) {
        return ActionArrangement::firstAboveRow;
    }
    return ActionArrangement::column;
}

HeaderLayout headerLayout(DynamicTypeSize size) {
    // Relies on the enumerators being declared from the smallest size to the largest.
    return size >= DynamicTypeSize::accessibility1 ? HeaderLayout::stacked : HeaderLayout::inlined;
}

BadgePlace badgePlace(HeaderLayout header, int nameLinesBesideBadge) {
    if (header == HeaderLayout::stacked || nameLinesBesideBadge > nameMaximumLines) return BadgePlace::belowTitles;
    return BadgePlace::trailing;
}

CardBackgroundLook backgroundLook(bool dark) {
    if (dark) return {.glowOpacity = 0.45, .tintWashOpacity = 0.2, .borderOpacity = 0.12, .shadowOpacity = 0};
    return {.glowOpacity = 0.32, .tintWashOpacity = 0.1, .borderOpacity = 0.07, .shadowOpacity = 0.07};
}

}  // namespace OrreryUI::OurAppRow
