// The avatars a racer can pick and the lookup of a stored identifier.
#include <gtest/gtest.h>

#include <optional>

#include "RacerUI/Kit/RacerAvatar.h"

namespace {

using RacerUI::RacerAvatar;

TEST(RacerAvatar, ListsAndLookups) {
    ASSERT_EQ(RacerAvatar::pictured().size(), 8u);
    ASSERT_EQ(RacerAvatar::all().size(), 14u);
    EXPECT_EQ(RacerAvatar::pictured()[0], (RacerAvatar{"avatar-1", "Owl", "bird.fill", "Avatar-1"}));
    EXPECT_EQ(RacerAvatar::pictured()[7], (RacerAvatar{"avatar-8", "Panda", "leaf.fill", "Avatar-8"}));
    EXPECT_EQ(RacerAvatar::all()[11], (RacerAvatar{"planet", "planet", "globe.americas.fill", std::nullopt}));

    EXPECT_EQ(RacerAvatar::forID("star"), (RacerAvatar{"star", "star", "star.fill", std::nullopt}));
    EXPECT_EQ(RacerAvatar::forID("dragon"), (RacerAvatar{"dragon", "dragon", "star.fill", std::nullopt}));
    EXPECT_EQ(RacerAvatar::forID("Avatar-1").imageName, std::nullopt);  // case counts
    EXPECT_TRUE(RacerAvatar::isKnown("star"));
    EXPECT_TRUE(RacerAvatar::isKnown("avatar-8"));
    EXPECT_FALSE(RacerAvatar::isKnown("Avatar-1"));  // an image name, not an identifier
    EXPECT_FALSE(RacerAvatar::isKnown("dragon"));
}

}  // namespace
