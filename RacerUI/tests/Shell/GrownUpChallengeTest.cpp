// The grown-up question: the number words, the reading of typed answers, the challenge's
// life (new numbers, wrong answers, cancel), and when leaving the foreground ends a visit.
#include <gtest/gtest.h>

#include <deque>

#include "RacerUI/Shell/GrownUpChallenge.h"
#include "RacerUI/Shell/GrownUpVisit.h"

namespace RacerUI {
namespace {

// Hands out the queued 64-bit values in order.
class QueuedRandom final : public RavuzUzov::RandomSource {
public:
    // Every call of fill takes one value off the front, so a test lists its draws in the order the
    // challenge will ask for them and must queue at least that many: reading the front of an empty
    // deque is undefined.
    explicit QueuedRandom(std::deque<std::uint64_t> values) : values_(std::move(values)) {}
    void fill(std::span<std::uint8_t> bytes) override {
        const std::uint64_t value = values_.front();
        values_.pop_front();
        // The value is written most significant byte first. For an eight-byte request 46,312
        // (0xB4E8) becomes six zero bytes, then B4, then E8, so the reader has to assemble the
        // bytes in that same order to get 46,312 back. A request may be at most eight bytes long,
        // as a longer one would shift by more than the value's width.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * (bytes.size() - 1 - i)));
    }
    // Lets a test prove how many draws were used, which shows skipped draws and the absence of
    // extra ones.
    std::size_t left() const { return values_.size(); }

private:
    std::deque<std::uint64_t> values_;
};

TEST(GrownUpChallenge, NumbersInWords) {
    // The comma stands between the thousands and a remainder and disappears when the remainder is
    // zero, as in 1,000. Hundreds are followed directly by the rest with no "and", and a hyphen
    // joins tens to units. The first and the sixth row are the two ends of the range the challenge
    // asks from.
    const std::pair<std::int64_t, const char*> cases[] = {
        {1000, "one thousand"},
        {1005, "one thousand, five"},
        {10010, "ten thousand, ten"},
        {40700, "forty thousand, seven hundred"},
        {47312, "forty-seven thousand, three hundred twelve"},
        {99999, "ninety-nine thousand, nine hundred ninety-nine"},
        {13019, "thirteen thousand, nineteen"},
        {20100, "twenty thousand, one hundred"},
        {81090, "eighty-one thousand, ninety"},
    };
    for (const auto& [number, words] : cases) EXPECT_EQ(GrownUpChallenge::numberWords(number), words) << number;
}

TEST(GrownUpChallenge, TypedAnswersIgnoreSpacesAndGroupingMarks) {
    // A dot or comma counts as grouping, never as a decimal point, so "47.312" reads as 47312.
    // Input without a digit gives no number, which submit reports as empty when only spaces are
    // typed. The byte strings are split before "312" because a hex escape takes in all hex digits
    // that follow it, and would otherwise swallow the 3, 1 and 2.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"47312", 47312},
        {"47,312", 47312},
        {" 47 312 ", 47312},
        {"47.312", 47312},
        {"47'312", 47312},
        {"47\xE2\x80\x99" "312", 47312},  // typographic apostrophe
        {"47\xC2\xA0" "312", 47312},      // no-break space
        {"47\xE2\x80\xAF" "312", 47312},  // narrow no-break space
        {"", std::nullopt},
        {" , ", std::nullopt},
        {"47312a", std::nullopt},
        {"-47312", std::nullopt},
        {"forty-seven", std::nullopt},
        {"\xEF\xBC\x94\xEF\xBC\x97", std::nullopt},  // full-width digits are not taken
        {"1234567890", std::nullopt},                // too long to be an answer
    };
    for (const auto& [typed, number] : cases) EXPECT_EQ(GrownUpChallenge::typedNumber(typed), number) << typed;
}

TEST(GrownUpChallenge, TheRightAnswerGrantsOnceAndAWrongOneAsksANewNumber) {
    // 1,000 + draw mod 99,000; the draw 46,312 is 47,312. A draw equal to the last number is
    // drawn again, and so is a value in the biased top of the 64-bit range.
    QueuedRandom random({46'312, 46'312 + 99'000, ~0ull, 0, 98'999, 98'999});
    // The challenge draws from the queue by reference, so random has to be declared first and
    // outlive it.
    GrownUpChallenge challenge(random);
    int grants = 0;
    // Submitting before begin must be refused without touching the queue; had it used a draw, the
    // first question below would not be 47,312.
    EXPECT_EQ(challenge.submit("1000"), GrownUpChallenge::Outcome::notOpen);

    challenge.begin([&] { ++grants; });
    EXPECT_TRUE(challenge.isOpen());
    EXPECT_EQ(challenge.question(), "forty-seven thousand, three hundred twelve");
    // Blank input is not a wrong answer: the question stays and no draw is used.
    EXPECT_EQ(challenge.submit("  "), GrownUpChallenge::Outcome::empty);
    EXPECT_EQ(challenge.number(), 47312);
    EXPECT_FALSE(challenge.lastAnswerWrong());

    // One off is enough to be wrong. The new question takes three draws: 145,312 mod 99,000 is
    // 46,312 again, the all-ones value is rejected as biased (accepted, it would give 40,615), and
    // 0 gives 1,000.
    EXPECT_EQ(challenge.submit("47,313"), GrownUpChallenge::Outcome::wrong);
    EXPECT_TRUE(challenge.lastAnswerWrong());
    EXPECT_EQ(challenge.number(), 1000);  // the same number and the biased draw were skipped
    EXPECT_EQ(challenge.submit("47312"), GrownUpChallenge::Outcome::wrong);  // the old number no longer counts
    // The draw 98,999 gives the largest number, 1,000 + 98,999.
    EXPECT_EQ(challenge.number(), 99999);
    EXPECT_EQ(grants, 0);

    EXPECT_EQ(challenge.submit("99 999"), GrownUpChallenge::Outcome::passed);
    // The grant runs inside submit, so the count is already up when submit returns.
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(challenge.isOpen());
    EXPECT_EQ(challenge.question(), "");
    EXPECT_EQ(challenge.submit("99999"), GrownUpChallenge::Outcome::notOpen);
    EXPECT_EQ(grants, 1);
    // Five of the six draws are used: one by begin, three by the first wrong answer, one by the
    // second. Passing asks for no further number, so the last value stays queued.
    EXPECT_EQ(random.left(), 1u);
}

TEST(GrownUpChallenge, CancelIssuesNoGrantAndEveryQuestionIsNew) {
    QueuedRandom random({5, 5, 6, 7});
    GrownUpChallenge challenge(random);
    int grants = 0;
    challenge.begin([&] { ++grants; });
    EXPECT_EQ(challenge.number(), 1005);
    // Cancel closes the question but the challenge still remembers its number. That is why the
    // second 5 is skipped and the next begin lands on 6, giving 1,006.
    challenge.cancel();
    EXPECT_FALSE(challenge.isOpen());
    EXPECT_EQ(challenge.submit("1005"), GrownUpChallenge::Outcome::notOpen);

    challenge.begin([&] { ++grants; });
    EXPECT_EQ(challenge.number(), 1006);
    // A second request replaces the open one; only the newest may grant.
    int otherGrants = 0;
    // The earlier callback is dropped, not queued: passing 1,007 raises otherGrants alone and
    // leaves grants at zero.
    challenge.begin([&] { ++otherGrants; });
    EXPECT_EQ(challenge.number(), 1007);
    EXPECT_EQ(challenge.submit("1007"), GrownUpChallenge::Outcome::passed);
    EXPECT_EQ(grants, 0);
    EXPECT_EQ(otherGrants, 1);
}

TEST(GrownUpChallenge, TheSecureSourceAsksNumbersInRange) {
    // Built without a source, the challenge uses its own random numbers, so the test can check
    // just the range, not exact values.
    GrownUpChallenge challenge;
    for (int i = 0; i < 200; ++i) {
        // Starting again over an open question is allowed, and the empty callback is harmless here
        // because no answer is submitted.
        challenge.begin({});
        EXPECT_GE(challenge.number(), GrownUpChallenge::smallest);
        EXPECT_LE(challenge.number(), GrownUpChallenge::largest);
    }
}

TEST(GrownUpVisit, ThePhaseEndsTheVisitByTheAccountsActivity) {
    using A = AccountActivity;
    // Background ends the visit even during a sign-in, and active keeps it. Inactive is the one
    // phase where the activity decides: signingIn holds the visit, while idle, signingOut,
    // deleting and no activity at all let it end.
    struct Case {
        ScenePhase phase;
        std::optional<A> activity;
        bool ends;
    };
    const Case cases[] = {
        {ScenePhase::background, A::signingIn, true}, {ScenePhase::background, std::nullopt, true},
        {ScenePhase::inactive, A::signingIn, false},  {ScenePhase::inactive, A::idle, true},
        {ScenePhase::inactive, A::signingOut, true},  {ScenePhase::inactive, A::deleting, true},
        {ScenePhase::inactive, std::nullopt, true},   {ScenePhase::active, A::idle, false},
        {ScenePhase::active, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // An absent activity prints as -1 in the failure message.
        EXPECT_EQ(scenePhaseEndsVisit(c.phase, c.activity), c.ends)
            << static_cast<int>(c.phase) << (c.activity ? static_cast<int>(*c.activity) : -1);
    }
}

TEST(GrownUpVisit, LeavingTheForegroundEndsTheVisitUnlessAChooserSignInOrKeyringHoldsIt) {
    GrownUpVisit visit;
    const std::optional<AccountActivity> idle = AccountActivity::idle;
    const std::optional<AccountActivity> signingIn = AccountActivity::signingIn;
    struct Case {
        ScenePhase phase;
        std::optional<AccountActivity> activity;
        int choosers;
        bool keyringBusy;
        bool ends;
    };
    // Choosers and a busy keyring hold the visit through the inactive phase alone; going to the
    // background ends it regardless. The rows with no activity show that either hold works without
    // an account.
    const Case cases[] = {
        {ScenePhase::active, idle, 0, false, false},        {ScenePhase::inactive, idle, 0, false, true},
        {ScenePhase::inactive, signingIn, 0, false, false}, {ScenePhase::inactive, idle, 1, false, false},
        {ScenePhase::inactive, std::nullopt, 2, false, false}, {ScenePhase::background, idle, 1, false, true},
        {ScenePhase::background, signingIn, 0, false, true},
        {ScenePhase::inactive, idle, 0, true, false},       {ScenePhase::inactive, std::nullopt, 0, true, false},
        {ScenePhase::background, idle, 0, true, true},      {ScenePhase::active, idle, 0, true, false},
    };
    for (const Case& c : cases) {
        // A fresh visit per row keeps the chooser count of one row from leaking into the next.
        GrownUpVisit v;
        for (int i = 0; i < c.choosers; ++i) v.beginFileChooser();
        EXPECT_EQ(v.endsVisit(c.phase, c.activity, c.keyringBusy), c.ends)
            << static_cast<int>(c.phase) << c.choosers << c.keyringBusy;
    }
    // Two choosers hold the visit until both have closed; a stray end does not go below none.
    visit.beginFileChooser();
    visit.beginFileChooser();
    visit.endFileChooser();
    EXPECT_FALSE(visit.endsVisit(ScenePhase::inactive, idle, false));
    visit.endFileChooser();
    // The count runs 2, 1, 0 and stays at 0 here. If this extra end took it to -1, the begin
    // further down would only bring it back to 0 and the open chooser would no longer hold the
    // visit.
    visit.endFileChooser();
    EXPECT_EQ(visit.openFileChoosers(), 0);
    EXPECT_TRUE(visit.endsVisit(ScenePhase::inactive, idle, false));
    visit.beginFileChooser();
    EXPECT_FALSE(visit.endsVisit(ScenePhase::inactive, idle, false));
}

}  // namespace
}  // namespace RacerUI
