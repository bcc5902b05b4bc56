// Grown-up grants: what each recorded scope lets through, and revocation.

#include <gtest/gtest.h>

#include "RacerStorage/Session/AdultAccessController.h"

namespace RacerStorage {
namespace {

using RavuzUzov::Uuid;

Uuid profileID(std::uint8_t last) {
    // The bytes are zero except the last, which lies outside the version and variant bits of a v4
    // UUID, so different arguments give different ids.
    Uuid::Bytes bytes{};
    bytes[15] = last;
    return Uuid::v4FromBytes(bytes);
}

// Counts up, so every grant gets a distinct id.
class CountingRandom final : public RavuzUzov::RandomSource {
public:
    void fill(std::span<std::uint8_t> bytes) override {
        for (auto& byte : bytes) byte = 0;
        ++next_;
        // Writes the counter big-endian into the last eight bytes, or fewer if the span is
        // shorter. The first fill of 16 bytes ends in 01, the next in 02.
        for (std::size_t i = 0; i < bytes.size() && i < 8; ++i) bytes[bytes.size() - 1 - i] = static_cast<std::uint8_t>(next_ >> (8 * i));
    }

private:
    std::uint64_t next_ = 0;
};

// What `authorize` answers; `holds` must give the same answer without throwing.
bool allows(const AdultAccessController& access, const AdultGrant& grant, const AdultScope& scope) {
    bool authorized = true;
    try {
        access.authorize(grant, scope);
    } catch (const AdultAccessError& error) {
        // A refusal must be exactly this error. An exception of another type isn't caught here and
        // fails the calling test.
        EXPECT_EQ(error, AdultAccessError::authorizationRequired());
        authorized = false;
    }
    EXPECT_EQ(access.holds(grant, scope), authorized);
    return authorized;
}

TEST(AdultAccessController, EachRecordedScopeCoversExactlyItsTable) {
    CountingRandom random;
    AdultAccessController access(random);
    const auto a = profileID(1);
    const auto b = profileID(2);
    // Built by hand from an id the controller never issued, so it has the form of a grant without
    // being recorded.
    const AdultGrant unknown{profileID(99)};
    EXPECT_FALSE(allows(access, unknown, AdultScope::app()));  // a new controller refuses everything
    EXPECT_FALSE(allows(access, unknown, AdultScope::profile(a)));

    const auto app = access.grant(AdultScope::app());
    const auto forA = access.grant(AdultScope::profile(a));
    EXPECT_NE(app, forA);
    // The table holds both directions: an app grant covers the app and each profile, while a
    // profile grant covers that one profile and neither another profile nor the app.
    const struct {
        const char* name;
        AdultGrant grant;
        AdultScope requested;
        bool allowed;
    } cases[] = {
        {"app for app", app, AdultScope::app(), true},
        {"app for A", app, AdultScope::profile(a), true},
        {"app for B", app, AdultScope::profile(b), true},
        {"A for A", forA, AdultScope::profile(a), true},
        {"A for B", forA, AdultScope::profile(b), false},
        {"A for app", forA, AdultScope::app(), false},
        {"unknown for app", unknown, AdultScope::app(), false},
        {"unknown for A", unknown, AdultScope::profile(a), false},
    };
    // The second round repeats each question, so a grant that was used up by its first check would
    // fail here.
    for (int round = 0; round < 2; ++round) {  // authorizing changes nothing
        for (const auto& c : cases) EXPECT_EQ(allows(access, c.grant, c.requested), c.allowed) << c.name;
    }

    // Another controller never issued these grants.
    AdultAccessController other(random);
    // Both controllers draw from the same generator, yet `app` is refused: a grant counts only in
    // the controller that recorded it.
    EXPECT_FALSE(allows(other, app, AdultScope::app()));
}

TEST(AdultAccessController, RevokeAllEndsEveryEarlierGrantOnly) {
    AdultAccessController access;  // the secure generator
    const auto first = access.grant(AdultScope::app());
    const auto second = access.grant(AdultScope::profile(profileID(1)));
    EXPECT_TRUE(allows(access, first, AdultScope::app()));
    EXPECT_TRUE(allows(access, second, AdultScope::profile(profileID(1))));

    // Ends app and profile grants alike; the two checks before it show that both worked until this
    // call.
    access.revokeAll();
    EXPECT_FALSE(allows(access, first, AdultScope::app()));
    EXPECT_FALSE(allows(access, second, AdultScope::profile(profileID(1))));

    // Revoking doesn't shut the controller down, so a new grant works at once. The last check
    // makes sure that it doesn't bring the earlier one back.
    const auto later = access.grant(AdultScope::app());
    EXPECT_TRUE(allows(access, later, AdultScope::profile(profileID(1))));
    EXPECT_FALSE(allows(access, first, AdultScope::app()));
}

}  // namespace
}  // namespace RacerStorage
