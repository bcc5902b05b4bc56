/*
 * Tallies practice results per selection and in total, keeping one observation per problem ID so
 * that a repeated report is not counted twice. record adds to the counts, foldObservations
 * replaces observations by carried counts, and reading from JSON rebuilds the counts to compare
 * them with the stored ones. A selection's counts equal its carried counts plus the tallies of its
 * remaining observations, and the total is the sum over selections.
 */
#include "RavuzUzov/Practice/PracticeStatistics.h"

#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RavuzUzov {

namespace {

std::int64_t sumOrOverflow(std::int64_t a, std::int64_t b) {
    const auto sum = checkedAdd(a, b);
    if (!sum) throw PracticeRuleError::counterOverflow();
    return *sum;
}

// Works on a copy, so a throw leaves the stored counts untouched.
PracticeCounts sum(PracticeCounts counts, const PracticeCounts& other) {
    counts.add(other);
    return counts;
}

PracticeCounts countsOr0(const PracticeStatistics::CountsMap& map, const PracticeSelection& selection) {
    const auto it = map.find(selection);
    return it == map.end() ? PracticeCounts{} : it->second;
}

}  // namespace

// Compares corrections with a difference instead of adding two counts, which could overflow. With
// 5 attempted and 3 right at first, at most 2 corrections are valid.
bool PracticeCounts::isValid() const {
    return attempted >= 0 && firstAttemptCorrect >= 0 && completedCorrections >= 0 &&
           firstAttemptCorrect <= attempted && completedCorrections <= attempted - firstAttemptCorrect;
}

void PracticeCounts::add(const PracticeCounts& other) {
    PracticeCounts result;
    result.attempted = sumOrOverflow(attempted, other.attempted);
    result.firstAttemptCorrect = sumOrOverflow(firstAttemptCorrect, other.firstAttemptCorrect);
    result.completedCorrections = sumOrOverflow(completedCorrections, other.completedCorrections);
    // Only the sum is checked, so record can add a lone correction of 0, 0, 1, which would not be
    // valid by itself.
    if (!result.isValid()) throw PracticeRuleError::invalidStatistics();
    *this = result;
}

std::optional<double> PracticeCounts::firstAttemptRate() const {
    if (attempted == 0) return std::nullopt;
    return static_cast<double>(firstAttemptCorrect) / static_cast<double>(attempted);
}

// Right at first gives 1, 1, 0; wrong and still open 1, 0, 0; wrong and then finished 1, 0, 1.
PracticeCounts PracticeStatistics::Observation::tally() const {
    return PracticeCounts{1, correct ? 1 : 0, completed && !correct ? 1 : 0};
}

// Returns true only when the counts changed. A problem may be recorded twice, once open and once
// finished: a wrong answer adds 1, 0, 0 and its completion 0, 0, 1, which together equal the tally
// of the finished observation.
bool PracticeStatistics::record(const ProblemAttempt& attempt) {
    if (attempt.phase().kind == ProblemAttempt::Phase::Case::unanswered) return false;
    const Observation observation{attempt.fact(), attempt.firstAttemptCorrect().value_or(false),
                                  attempt.isCompleted()};

    bool isNew = true;
    const auto existing = observations_.find(attempt.id());
    if (existing != observations_.end()) {
        const Observation& entry = existing->second;
        if (entry == observation) return false;
        // The only change allowed is an open problem being finished.
        const bool completes = observation.completed && !entry.completed && entry.fact == observation.fact &&
                               entry.correct == observation.correct;
        if (!completes) throw PracticeRuleError::invalidStatistics();
        isNew = false;
    }

    PracticeCounts increment;
    increment.attempted = isNew ? 1 : 0;
    increment.firstAttemptCorrect = isNew && observation.correct ? 1 : 0;
    increment.completedCorrections = observation.completed && !observation.correct ? 1 : 0;

    const PracticeSelection selection = observation.fact.selection();
    // Both sums are made before anything is stored, so an overflow changes nothing.
    const PracticeCounts selectionCounts = sum(countsOr0(countsBySelection_, selection), increment);
    const PracticeCounts newTotal = sum(total_, increment);

    observations_.insert_or_assign(attempt.id(), observation);
    countsBySelection_.insert_or_assign(selection, selectionCounts);
    total_ = newTotal;
    return true;
}

// keeping must hold each problem that may still be recorded, since record would count a folded ID
// as a new attempt. The counts by selection and the total stay as they are, because the folded
// tallies only move to the carried counts.
void PracticeStatistics::foldObservations(const std::set<Uuid>& keeping) {
    // Work out the carried counts first, so that a failure leaves everything as it was.
    CountsMap carried = carriedBySelection_;
    bool foldsAny = false;
    for (const auto& [id, observation] : observations_) {
        if (keeping.contains(id)) continue;
        foldsAny = true;
        const PracticeSelection selection = observation.fact.selection();
        carried[selection].add(observation.tally());
    }
    if (!foldsAny) return;
    std::erase_if(observations_, [&](const auto& entry) { return !keeping.contains(entry.first); });
    carriedBySelection_ = std::move(carried);
}

PracticeCounts PracticeStatistics::counts(const PracticeSelection& selection) const {
    return countsOr0(countsBySelection_, selection);
}

std::set<Uuid> PracticeStatistics::observedProblemIDs() const {
    std::set<Uuid> ids;
    for (const auto& entry : observations_) ids.insert(ids.end(), entry.first);
    return ids;
}

void fromJson(const Json::Reader& reader, PracticeCounts& out) {
    PracticeCounts counts;
    counts.attempted = reader.get<std::int64_t>("attempted");
    counts.firstAttemptCorrect = reader.get<std::int64_t>("firstAttemptCorrect");
    counts.completedCorrections = reader.get<std::int64_t>("completedCorrections");
    if (!counts.isValid()) throw PracticeRuleError::invalidStatistics();
    out = counts;
}

Json::Value toJson(const PracticeCounts& value) {
    return Json::ObjectWriter()
        .put("attempted", value.attempted)
        .put("firstAttemptCorrect", value.firstAttemptCorrect)
        .put("completedCorrections", value.completedCorrections)
        .take();
}

void fromJson(const Json::Reader& reader, PracticeStatistics::Observation& out) {
    out.fact = reader.get<MathFact>("fact");
    out.correct = reader.get<bool>("correct");
    out.completed = reader.get<bool>("completed");
}

Json::Value toJson(const PracticeStatistics::Observation& value) {
    return Json::ObjectWriter()
        .put("fact", value.fact)
        .put("correct", value.correct)
        .put("completed", value.completed)
        .take();
}

void fromJson(const Json::Reader& reader, PracticeStatistics& out) {
    using CountsMap = PracticeStatistics::CountsMap;
    PracticeStatistics statistics;
    statistics.observations_ = reader.field("observations").alternatingMap<PracticeStatistics::Observations>();
    statistics.countsBySelection_ = reader.field("countsBySelection").alternatingMap<CountsMap>();
    if (const auto carried = reader.optionalField("carriedBySelection")) {
        statistics.carriedBySelection_ = carried->alternatingMap<CountsMap>();
    }
    statistics.total_ = reader.get<PracticeCounts>("total");

    // Recomputes what the counts must be. Carried addition easy of 4, 3, 1 plus one observation
    // that was right at first must be stored as 5, 4, 1.
    PracticeCounts running;
    for (const auto& entry : statistics.carriedBySelection_) running.add(entry.second);

    CountsMap rebuilt = statistics.carriedBySelection_;
    for (const auto& entry : statistics.observations_) {
        const auto& observation = entry.second;
        // A right first answer leaves nothing open, so this pair contradicts itself.
        if (observation.correct && !observation.completed) throw PracticeRuleError::invalidStatistics();
        const auto tally = observation.tally();
        rebuilt[observation.fact.selection()].add(tally);
        running.add(tally);
    }
    // The maps must match in their keys as well, so a stored selection with zero counts and
    // nothing behind it is refused.
    if (rebuilt != statistics.countsBySelection_ || running != statistics.total_) {
        throw PracticeRuleError::invalidStatistics();
    }
    out = std::move(statistics);
}

Json::Value toJson(const PracticeStatistics& value) {
    Json::ObjectWriter writer;
    writer.putValue("observations", Json::alternatingArray(value.observations()))
        .putValue("countsBySelection", Json::alternatingArray(value.countsBySelection()));
    // Left out when empty; the reader treats a missing field as no carried counts.
    if (!value.carriedBySelection().empty()) {
        writer.putValue("carriedBySelection", Json::alternatingArray(value.carriedBySelection()));
    }
    writer.put("total", value.total());
    return writer.take();
}

}  // namespace RavuzUzov
