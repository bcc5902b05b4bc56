#pragma once
// How a racer has practised, per selection and in total. The per-problem detail, the
// counts carried over from folded problems, the per-selection counts and the total must
// always agree; the decoder proves it on every read.

#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "RavuzUzov/Base/JsonFwd.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Practice/MathFact.h"
#include "RavuzUzov/Practice/PracticeSelection.h"
#include "RavuzUzov/Practice/ProblemAttempt.h"

namespace RavuzUzov {

// Invariant wherever counts are decoded or added: all three are 0 or more,
// firstAttemptCorrect <= attempted, completedCorrections <= attempted - firstAttemptCorrect.
struct PracticeCounts {
    std::int64_t attempted = 0;
    std::int64_t firstAttemptCorrect = 0;
    std::int64_t completedCorrections = 0;

    bool isValid() const;
    // Field-by-field sum: counterOverflow past the 64-bit range, invalidStatistics when
    // the sum breaks the invariant. Unchanged on failure.
    void add(const PracticeCounts& other);
    std::int64_t completed() const { return firstAttemptCorrect + completedCorrections; }
    std::optional<double> firstAttemptRate() const;

    friend bool operator==(const PracticeCounts&, const PracticeCounts&) = default;
};

void fromJson(const Json::Reader& reader, PracticeCounts& out);
Json::Value toJson(const PracticeCounts& value);

class PracticeStatistics {
public:
    struct Observation {
        MathFact fact;
        bool correct = false;    // right at the first attempt
        bool completed = false;  // solved

        // 1 attempted; 1 first-attempt-correct when correct; 1 completed correction when
        // completed and not correct.
        PracticeCounts tally() const;

        friend bool operator==(const Observation&, const Observation&) = default;
    };

    using Observations = std::map<Uuid, Observation>;
    using CountsMap = std::map<PracticeSelection, PracticeCounts>;

    PracticeStatistics() = default;  // empty

    // Records one settled attempt; false when there was nothing to record. Fails with
    // invalidStatistics or counterOverflow and then changes nothing.
    bool record(const ProblemAttempt& attempt);
    // Folds every observation whose problem is not kept into the carried counts.
    void foldObservations(const std::set<Uuid>& keeping);

    PracticeCounts counts(const PracticeSelection& selection) const;
    std::set<Uuid> observedProblemIDs() const;

    const Observations& observations() const { return observations_; }
    const CountsMap& countsBySelection() const { return countsBySelection_; }
    const CountsMap& carriedBySelection() const { return carriedBySelection_; }
    const PracticeCounts& total() const { return total_; }

    friend bool operator==(const PracticeStatistics&, const PracticeStatistics&) = default;

    friend void fromJson(const Json::Reader& reader, PracticeStatistics& out);

private:
    Observations observations_;
    CountsMap countsBySelection_;
    CountsMap carriedBySelection_;
    PracticeCounts total_;
};

void fromJson(const Json::Reader& reader, PracticeStatistics::Observation& out);
Json::Value toJson(const PracticeStatistics::Observation& value);
void fromJson(const Json::Reader& reader, PracticeStatistics& out);
Json::Value toJson(const PracticeStatistics& value);

}  // namespace RavuzUzov
