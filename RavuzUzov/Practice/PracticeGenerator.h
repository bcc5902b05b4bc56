#pragma once
// The seeded generator that decides which problem a child gets next and brings missed
// facts back as reviews. A plain value: its whole state is saved with the profile, so
// every copy of a profile continues with the same sequence of draws.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Practice/FactPool.h"
#include "RavuzUzov/Practice/MathFact.h"
#include "RavuzUzov/Practice/PracticeSelection.h"
#include "RavuzUzov/Practice/ProblemAttempt.h"
#include "RavuzUzov/Practice/ProblemReward.h"

namespace RavuzUzov {

class PracticeGenerator {
public:
    static constexpr std::int64_t currentGeneratorVersion = 1;

    // The latest problem issued for a selection.
    struct Issued {
        Uuid id;
        MathFact fact;
        friend bool operator==(const Issued&, const Issued&) = default;
    };

    // A missed fact to be given again at issue number `due` of its selection.
    struct Review {
        Uuid originID;
        MathFact fact;
        std::uint64_t due = 0;
        friend bool operator==(const Review&, const Review&) = default;
    };

    using Pools = FactPools;
    using Counts = std::map<PracticeSelection, std::uint64_t>;
    using IssuedMap = std::map<PracticeSelection, Issued>;

    // The seed is taken as the random state unchanged; every value is accepted.
    explicit PracticeGenerator(std::uint64_t seed = 0) : randomState_(seed) {}

    // A number from 0 to n - 1 by modulo with rejection below 2^64 mod n. n must be at
    // least 1 (PracticeRuleError::invalidGenerator otherwise, the state unchanged).
    std::uint64_t draw(std::uint64_t below);
    // A version-4 UUID from the next two steps.
    Uuid makeProblemID();

    // The next problem of a selection. On failure the generator is exactly as before.
    ProblemAttempt issue(MathOperation operation, EffortLevel level, const EffortMultiplier& multiplier);
    // Schedules a review of a missed attempt's fact; false when none is needed.
    bool scheduleReview(const ProblemAttempt& attempt);
    // Whether the attempt is its selection's latest problem and the latest issued overall.
    bool isCurrent(const ProblemAttempt& attempt) const;
    // Keeps only the scheduled IDs that are kept, issued or the origin of a pending review.
    void pruneScheduledProblemIDs(const std::set<Uuid>& keeping);
    // Adds every problem ID the generator still refers to: issued problems and the
    // origins of pending reviews.
    void collectReferencedProblemIDs(std::set<Uuid>& into) const;

    static const std::array<Pools, 12>& pools() { return practicePools(); }

    std::int64_t generatorVersion() const { return generatorVersion_; }
    std::uint64_t randomState() const { return randomState_; }
    const Counts& counts() const { return counts_; }
    const IssuedMap& issued() const { return issued_; }
    const std::vector<Review>& reviews() const { return reviews_; }
    const std::set<Uuid>& scheduledProblemIDs() const { return scheduledProblemIDs_; }
    const std::optional<MathFact>& previousFact() const { return previousFact_; }
    bool lastWasReview() const { return lastWasReview_; }

    friend bool operator==(const PracticeGenerator&, const PracticeGenerator&) = default;

    friend void fromJson(const Json::Reader& reader, PracticeGenerator& out);

private:
    std::int64_t generatorVersion_ = currentGeneratorVersion;
    std::uint64_t randomState_ = 0;
    Counts counts_;
    IssuedMap issued_;
    std::vector<Review> reviews_;
    std::set<Uuid> scheduledProblemIDs_;
    std::optional<MathFact> previousFact_;
    bool lastWasReview_ = false;
};

void fromJson(const Json::Reader& reader, PracticeGenerator::Issued& out);
Json::Value toJson(const PracticeGenerator::Issued& value);
void fromJson(const Json::Reader& reader, PracticeGenerator::Review& out);
Json::Value toJson(const PracticeGenerator::Review& value);
void fromJson(const Json::Reader& reader, PracticeGenerator& out);
Json::Value toJson(const PracticeGenerator& value);

}  // namespace RavuzUzov
