/*
 * Issues practice problems by selection, mixing fresh facts from the pools with missed facts that
 * have come due. Each successful issue raises its selection's count by one; scheduleReview ties a
 * missed fact to a later count, and issue hands it out when the count gets there. All selections
 * step one shared random state, so the order of calls decides what follows. The JSON functions
 * save the whole state and accept it back only when its parts agree.
 */
#include "RavuzUzov/Practice/PracticeGenerator.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/SplitMix64.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RavuzUzov {

namespace {

constexpr std::uint64_t kMaxCount = std::numeric_limits<std::uint64_t>::max();
// A missed fact comes back after three to six further problems of its selection.
constexpr std::uint64_t kFirstReviewDistance = 4;
// With a count of 10, a review is due at 14, 15, 16 or 17. checkInvariants uses the same limit, so
// lowering it would make saved generators with a later review unreadable.
constexpr std::uint64_t kLastReviewDistance = 7;
// Out of 100 fresh problems, 15 come from the low-value pool when it has a free fact.
constexpr std::uint64_t kLowPoolChance = 15;

// The draws work on a state passed in, so that issuing can run on a local copy and
// store it only when every step has succeeded.
std::uint64_t drawBelow(std::uint64_t& state, std::uint64_t n) {
    // 2^64 mod n, computed as (2^64 - n) mod n in wrapping arithmetic.
    const std::uint64_t threshold = (0 - n) % n;
    // Outputs below the threshold are redrawn so that the accepted range is a whole multiple of n
    // and every remainder has an equal share. For n = 100 the threshold is 16; for n = 4 it is 0
    // and one step is enough. A redraw uses up an extra step of the state.
    std::uint64_t output = splitMix64Next(state);
    while (output < threshold) output = splitMix64Next(state);
    return output % n;
}

// Bytes 0 to 7 come from the first step and 8 to 15 from the second, highest byte first, whatever
// the machine's byte order.
Uuid problemID(std::uint64_t& state) {
    const std::uint64_t a = splitMix64Next(state);
    const std::uint64_t b = splitMix64Next(state);
    Uuid::Bytes bytes{};
    for (int i = 0; i < 8; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(a >> (56 - 8 * i));
        bytes[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(b >> (56 - 8 * i));
    }
    return Uuid::v4FromBytes(bytes);
}

}  // namespace

std::uint64_t PracticeGenerator::draw(std::uint64_t below) {
    // drawBelow divides by its argument, so 0 must be stopped here.
    if (below == 0) throw PracticeRuleError::invalidGenerator();
    return drawBelow(randomState_, below);
}

Uuid PracticeGenerator::makeProblemID() { return problemID(randomState_); }

ProblemAttempt PracticeGenerator::issue(MathOperation operation, EffortLevel level,
                                        const EffortMultiplier& multiplier) {
    const PracticeSelection selection{operation, level};
    const auto countIt = counts_.find(selection);
    const std::uint64_t count = countIt == counts_.end() ? 0 : countIt->second;
    if (count == kMaxCount) throw PracticeRuleError::counterOverflow();
    const std::uint64_t number = count + 1;

    // Every step below works on `state` and locals; the generator itself changes only
    // at the end, once nothing can fail any more.
    std::uint64_t state = randomState_;
    // Dues are matched by equality, which works because the count rises by one per issue and
    // pending dues lie above it; a due that was passed over would never be found again.
    const auto due = std::find_if(reviews_.begin(), reviews_.end(), [&](const Review& review) {
        return review.fact.selection() == selection && review.due == number;
    });
    const bool isReview = due != reviews_.end();

    MathFact fact;
    if (isReview) {
        fact = due->fact;
    } else {
        const Pools& pools = practicePools()[selection.index()];
        // Facts waiting for review are held back so they do not turn up early, and the previous
        // fact so that it is not repeated at once. That one can come from another selection.
        std::vector<MathFact> excluded;
        for (const auto& review : reviews_) {
            if (review.fact.selection() == selection) excluded.push_back(review.fact);
        }
        if (previousFact_) excluded.push_back(*previousFact_);

        const auto regularExcluded = pools.regular.excludedPositions(excluded);
        const auto lowExcluded = pools.low.excludedPositions(excluded);
        // A free regular fact is required even if the low-value pool would be chosen, so the draw
        // below never gets 0.
        if (pools.regular.size() <= regularExcluded.size()) throw PracticeRuleError::invalidGenerator();

        const FactPool* pool = &pools.regular;
        const std::vector<std::size_t>* positions = &regularExcluded;
        // The size test comes first, so no step is spent on a low-value pool with nothing free.
        // Outcomes 0 to 14 take that pool.
        if (pools.low.size() > lowExcluded.size() && drawBelow(state, 100) < kLowPoolChance) {
            pool = &pools.low;
            positions = &lowExcluded;
        }
        // k counts free facts only; the loop turns it into a pool position by stepping over the
        // excluded ones, which relies on them being in ascending order without repeats. With
        // positions 2 and 5 excluded from 8 facts, k = 4 becomes 5 and then 6, the fifth free
        // position.
        std::uint64_t k = drawBelow(state, pool->size() - positions->size());
        for (const std::size_t position : *positions) {
            if (k >= position) ++k;
        }
        fact = pool->facts()[static_cast<std::size_t>(k)];
    }

    const Uuid id = problemID(state);
    if (fact.level() != level) throw PracticeRuleError::invalidAttempt();
    const auto attempt = ProblemAttempt::create(id, fact, RewardSettings::create(level, multiplier));

    randomState_ = state;
    if (isReview) reviews_.erase(due);
    counts_.insert_or_assign(selection, number);
    issued_.insert_or_assign(selection, Issued{id, fact});
    previousFact_ = fact;
    lastWasReview_ = isReview;
    return attempt;
}

// The order of the checks matters: an attempt that was not missed or is already scheduled gives
// false even when newer problems have been issued, while any other attempt must match the latest
// issued problem of its selection or unknownProblem is thrown.
bool PracticeGenerator::scheduleReview(const ProblemAttempt& attempt) {
    if (!attempt.wasMissed()) return false;
    if (scheduledProblemIDs_.contains(attempt.id())) return false;

    const MathFact& fact = attempt.fact();
    const PracticeSelection selection = fact.selection();
    const auto issued = issued_.find(selection);
    if (issued == issued_.end() || issued->second.id != attempt.id() || issued->second.fact != fact) {
        throw PracticeRuleError::unknownProblem();
    }
    const auto countIt = counts_.find(selection);
    if (countIt == counts_.end()) throw PracticeRuleError::unknownProblem();
    const std::uint64_t count = countIt->second;

    for (const auto& review : reviews_) {
        if (review.fact == fact) return false;
    }
    // Makes sure count + 7 cannot wrap in the loop below.
    if (count > kMaxCount - kLastReviewDistance) throw PracticeRuleError::counterOverflow();

    // Two reviews of one selection may not share a due number, as issue gives only one fact per
    // number. With a count of 10 and reviews due at 14 and 16, the choice is between 15 and 17.
    std::vector<std::uint64_t> candidates;
    for (std::uint64_t distance = kFirstReviewDistance; distance <= kLastReviewDistance; ++distance) {
        const std::uint64_t candidate = count + distance;
        const bool taken = std::any_of(reviews_.begin(), reviews_.end(), [&](const Review& review) {
            return review.due == candidate && review.fact.selection() == selection;
        });
        if (!taken) candidates.push_back(candidate);
    }
    if (candidates.empty()) throw PracticeRuleError::invalidGenerator();

    const std::uint64_t due = candidates[static_cast<std::size_t>(drawBelow(randomState_, candidates.size()))];
    reviews_.push_back(Review{attempt.id(), fact, due});
    scheduledProblemIDs_.insert(attempt.id());
    return true;
}

// A fact includes its operation and level, so matching previousFact_ also shows that this
// selection was the last one issued from.
bool PracticeGenerator::isCurrent(const ProblemAttempt& attempt) const {
    const auto issued = issued_.find(attempt.fact().selection());
    return issued != issued_.end() && issued->second.id == attempt.id() && previousFact_ &&
           *previousFact_ == attempt.fact();
}

// Origins of pending reviews have to stay, because checkInvariants refuses a review whose origin
// is not scheduled; the IDs of issued problems stay so that scheduleReview cannot schedule them
// twice.
void PracticeGenerator::pruneScheduledProblemIDs(const std::set<Uuid>& keeping) {
    std::set<Uuid> referenced;
    collectReferencedProblemIDs(referenced);
    std::erase_if(scheduledProblemIDs_,
                  [&](const Uuid& id) { return !keeping.contains(id) && !referenced.contains(id); });
}

void PracticeGenerator::collectReferencedProblemIDs(std::set<Uuid>& into) const {
    for (const auto& entry : issued_) into.insert(entry.second.id);
    for (const auto& review : reviews_) into.insert(review.originID);
}

void fromJson(const Json::Reader& reader, PracticeGenerator::Issued& out) {
    out.id = reader.get<Uuid>("id");
    out.fact = reader.get<MathFact>("fact");
}

Json::Value toJson(const PracticeGenerator::Issued& value) {
    return Json::ObjectWriter().put("id", value.id).put("fact", value.fact).take();
}

void fromJson(const Json::Reader& reader, PracticeGenerator::Review& out) {
    out.originID = reader.get<Uuid>("originID");
    out.fact = reader.get<MathFact>("fact");
    out.due = reader.get<std::uint64_t>("due");
}

Json::Value toJson(const PracticeGenerator::Review& value) {
    return Json::ObjectWriter().put("originID", value.originID).put("fact", value.fact).put("due", value.due).take();
}

namespace {

// A set stored as a list. A repeated member is refused like a repeated map key: nothing
// a stored generator holds is silently dropped.
std::set<Uuid> readIDSet(const Json::Reader& list) {
    std::set<Uuid> ids;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto element = list.element(i);
        if (!ids.insert(element.as<Uuid>()).second) element.corrupted("duplicate member in a set");
    }
    return ids;
}

// Every invariant of a stored generator, in the order the checks are made.
void checkInvariants(const PracticeGenerator& g) {
    const auto fail = [] { throw PracticeRuleError::invalidGenerator(); };
    const auto& counts = g.counts();
    const auto& issued = g.issued();

    if (counts.size() != issued.size()) fail();
    for (const auto& entry : counts) {
        if (!issued.contains(entry.first)) fail();
    }
    for (const auto& entry : counts) {
        if (entry.second == 0) fail();
    }
    for (const auto& [selection, latest] : issued) {
        if (latest.fact.selection() != selection) fail();
    }
    std::set<Uuid> issuedIDs;
    for (const auto& entry : issued) {
        if (!issuedIDs.insert(entry.second.id).second) fail();
    }
    // Without a previous fact nothing may have been issued; counts are then empty too, so the loop
    // over reviews lets none through.
    if (!g.previousFact()) {
        if (!issued.empty() || g.lastWasReview()) fail();
    } else {
        const bool found = std::any_of(issued.begin(), issued.end(),
                                       [&](const auto& entry) { return entry.second.fact == *g.previousFact(); });
        if (!found) fail();
    }

    std::set<std::pair<PracticeSelection, std::uint64_t>> dues;
    std::set<MathFact> facts;
    std::set<Uuid> origins;
    for (const auto& review : g.reviews()) {
        const auto selection = review.fact.selection();
        const auto count = counts.find(selection);
        if (count == counts.end()) fail();
        // This has to come before the subtraction, which would wrap for a smaller due. With a
        // count of 10, dues from 11 to 17 pass.
        if (review.due <= count->second) fail();
        if (review.due - count->second > kLastReviewDistance) fail();
        if (!g.scheduledProblemIDs().contains(review.originID)) fail();
        if (!dues.emplace(selection, review.due).second) fail();
        if (!facts.insert(review.fact).second) fail();
        if (!origins.insert(review.originID).second) fail();
    }
}

}  // namespace

void fromJson(const Json::Reader& reader, PracticeGenerator& out) {
    // The version decides how the rest would be read, so it is checked before anything else.
    if (reader.get<std::int64_t>("generatorVersion") != PracticeGenerator::currentGeneratorVersion) {
        throw PracticeRuleError::invalidVersion();
    }
    // Filled and checked as a local, so out keeps its old value when anything throws.
    PracticeGenerator g;
    g.randomState_ = reader.get<std::uint64_t>("randomState");
    g.counts_ = reader.field("counts").alternatingMap<PracticeGenerator::Counts>();
    g.issued_ = reader.field("issued").alternatingMap<PracticeGenerator::IssuedMap>();
    g.reviews_ = reader.get<std::vector<PracticeGenerator::Review>>("reviews");
    g.scheduledProblemIDs_ = readIDSet(reader.field("scheduledProblemIDs"));
    g.previousFact_ = reader.getOptional<MathFact>("previousFact");
    g.lastWasReview_ = reader.get<bool>("lastWasReview");
    checkInvariants(g);
    out = std::move(g);
}

Json::Value toJson(const PracticeGenerator& value) {
    Json::Value ids = Json::Value::array();
    for (const auto& id : value.scheduledProblemIDs()) ids.push_back(Json::encode(id));
    return Json::ObjectWriter()
        .put("generatorVersion", value.generatorVersion())
        .put("randomState", value.randomState())
        .putValue("counts", Json::alternatingArray(value.counts()))
        .putValue("issued", Json::alternatingArray(value.issued()))
        .put("reviews", value.reviews())
        .putValue("scheduledProblemIDs", std::move(ids))
        .putOptional("previousFact", value.previousFact())
        .put("lastWasReview", value.lastWasReview())
        .take();
}

}  // namespace RavuzUzov
