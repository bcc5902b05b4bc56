// The desktop environment the screens read: compact layout, larger text and the text scale,
// notifying only real changes.
#include <limits>

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "RacerUI/Kit/RacerEnvironment.h"

namespace {

using namespace RacerUI;

// The environment is one shared object, so this test relies on finding it at its defaults and sets
// all three values back before it ends.
TEST(RacerEnvironment, DefaultsAndNotifiesOnlyRealChanges) {
    auto& environment = RacerEnvironment::shared();
    EXPECT_FALSE(environment.compact());
    EXPECT_FALSE(environment.largerText());
    EXPECT_DOUBLE_EQ(environment.textScale(), 1.0);

    // The spies start after the defaults are read, and the three calls that follow set values
    // already in force, so neither may count a signal.
    QSignalSpy compact(&environment, &RacerEnvironment::compactChanged);
    QSignalSpy scale(&environment, &RacerEnvironment::textScaleChanged);
    environment.setCompact(false);
    environment.setTextScale(1.0);
    environment.setTextScale(std::numeric_limits<double>::quiet_NaN());  // counts as 1.0
    EXPECT_EQ(compact.count(), 0);
    EXPECT_EQ(scale.count(), 0);

    environment.setCompact(true);
    environment.setTextScale(1.6);
    EXPECT_EQ(compact.count(), 1);
    EXPECT_EQ(scale.count(), 1);
    EXPECT_TRUE(environment.accessibilityTextSize());
    environment.setLargerText(true);
    // 17 × 1.6 is 27.2: the factor is applied once, although the text scale is 1.6 as well.
    EXPECT_DOUBLE_EQ(environment.fontSize(17, 1.6), 27.2);

    environment.setCompact(false);
    environment.setLargerText(false);
    // A scale of 1.5 is not yet an accessibility size, while 1.6 above was.
    environment.setTextScale(1.5);
    EXPECT_FALSE(environment.accessibilityTextSize());
    environment.setTextScale(1.0);
}

}  // namespace
