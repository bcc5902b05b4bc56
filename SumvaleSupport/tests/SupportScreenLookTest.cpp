// Which of the game's pieces each slot of the support and diagnostics screens takes.

#include "SumvaleSupport/SupportScreenLook.h"

#include <gtest/gtest.h>

namespace SumvaleSupport {
namespace {

using C = SupportScreenContent;
using S = SupportLookSlot;
using M = SupportLookModifier;

std::vector<M> list(C content, S slot) {
    const auto span = SupportScreenLook::modifiers(content, slot);
    return {span.begin(), span.end()};
}

TEST(SupportScreenLook, TheDeskTakesTheSecondaryLookAndSwitchesWhereTheDiagnosticsPageDoesNot) {
    for (C content : {C::support, C::diagnostics}) {
        const bool support = content == C::support;
        SCOPED_TRACE(support ? "support" : "diagnostics");
        EXPECT_EQ(list(content, S::panel), std::vector<M>{M::hostPanel});
        EXPECT_EQ(list(content, S::field), (std::vector<M>{M::plainTextField, M::fieldPadding, M::fieldFill, M::fieldStroke}));
        EXPECT_EQ(list(content, S::primaryButton), std::vector<M>{M::primaryButtonStyle});
        EXPECT_EQ(list(content, S::secondaryButton), std::vector<M>{M::secondaryButtonStyle});
        // Sheets: the secondary buttons and switches for the desk only, then the same four for both.
        std::vector<M> sheet = {M::foregroundColour, M::roundedDesign, M::darkScheme, M::sheetBackground};
        if (support) sheet.insert(sheet.begin(), {M::secondaryButtonStyle, M::switchToggles});
        EXPECT_EQ(list(content, S::sheet), sheet);
        EXPECT_EQ(list(content, S::buttons),
                  support ? (std::vector<M>{M::secondaryButtonStyle, M::switchToggles}) : std::vector<M>{});
        EXPECT_EQ(SupportScreenLook::applies(content, S::buttons, M::switchToggles), support);
        EXPECT_FALSE(SupportScreenLook::hasTicketFilter(content));
    }
}

}  // namespace
}  // namespace SumvaleSupport
