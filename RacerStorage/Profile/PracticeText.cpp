/*
 * Writes practice values as JSON text directly into a string the caller passes in, without
 * building a tree first. The larger writers call the smaller ones: a generator or statistics value
 * goes down through selections, facts and counts, and each writer appends one complete object at
 * the end of the string. Member names and punctuation are fixed literals, so member order is set
 * by the order of the statements and a comma belongs to the literal of the member it separates.
 * The writers keep no state between calls and never clear the string.
 */
#include "RacerStorage/Profile/PracticeText.h"

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/JsonText.h"

namespace RacerStorage {

// Serves both as a plain member writer and as the key writer handed to appendAlternating for the
// maps keyed by selection, so its signature has to stay (string, value).
void appendSelectionText(std::string& out, const RavuzUzov::PracticeSelection& value) {
    // The members of `toJson(PracticeSelection)`, in the sorted order the tree writes them.
    out += "{\"level\":";
    Json::appendQuoted(out, Json::rawValue(value.level));
    out += ",\"operation\":";
    Json::appendQuoted(out, Json::rawValue(value.operation));
    out += '}';
}

void appendMathFactText(std::string& out, const RavuzUzov::MathFact& value) {
    // The members of `toJson(MathFact)`, in the sorted order the tree writes them.
    out += "{\"contentVersion\":";
    Json::appendInteger(out, value.contentVersion());
    out += ",\"level\":";
    Json::appendQuoted(out, Json::rawValue(value.level()));
    out += ",\"lhs\":";
    Json::appendInteger(out, value.lhs());
    out += ",\"operation\":";
    Json::appendQuoted(out, Json::rawValue(value.operation()));
    out += ",\"rhs\":";
    Json::appendInteger(out, value.rhs());
    out += '}';
}

// A multiplier holding 6 quarter units comes out as {"quarterUnits":6}; the integer is written as
// it is, not turned into a fraction.
void appendMultiplierText(std::string& out, const RavuzUzov::EffortMultiplier& value) {
    out += "{\"quarterUnits\":";
    Json::appendInteger(out, value.quarterUnits());
    out += '}';
}

void appendProblemAttemptText(std::string& out, const RavuzUzov::ProblemAttempt& value) {
    // The members of `toJson(ProblemAttempt)` (and of its reward settings'), in the sorted
    // order the tree writes them.
    out += "{\"fact\":";
    appendMathFactText(out, value.fact());
    // An attempt without a first result leaves this member out altogether rather than writing
    // null. The comma leads the fragment, which works because "fact" has already been written.
    if (const auto firstAttemptCorrect = value.firstAttemptCorrect()) {
        out += ",\"firstAttemptCorrect\":";
        Json::appendBool(out, *firstAttemptCorrect);
    }
    out += ",\"hasShownAnswer\":";
    Json::appendBool(out, value.hasShownAnswer());
    out += ",\"id\":";
    Json::appendQuoted(out, value.id());
    out += ",\"isCompleted\":";
    Json::appendBool(out, value.isCompleted());
    out += ",\"rewardConsumed\":";
    Json::appendBool(out, value.rewardConsumed());
    const RavuzUzov::RewardSettings& settings = value.rewardSettings();
    // The reward settings are written inline as a nested object. Its closing brace sits in the
    // literal that starts "submissionCount", so a member added to the settings has to go before
    // that brace.
    out += ",\"rewardSettings\":{\"level\":";
    Json::appendQuoted(out, Json::rawValue(settings.level()));
    out += ",\"multiplier\":";
    appendMultiplierText(out, settings.multiplier());
    out += ",\"rulesVersion\":";
    Json::appendInteger(out, settings.rulesVersion());
    out += "},\"submissionCount\":";
    Json::appendUnsigned(out, value.submissionCount());
    out += '}';
}

void appendGeneratorText(std::string& out, const RavuzUzov::PracticeGenerator& value) {
    // The members of `toJson(PracticeGenerator)` (and of its issued problems' and reviews'),
    // in the sorted order the tree writes them.
    using Generator = RavuzUzov::PracticeGenerator;
    out += "{\"counts\":";
    // The keys here are selections, which are objects and so can't be JSON member names. The
    // helper therefore takes one writer for the key and another for the value.
    Json::appendAlternating(out, value.counts(), appendSelectionText, Json::appendUnsigned);
    out += ",\"generatorVersion\":";
    Json::appendInteger(out, value.generatorVersion());
    out += ",\"issued\":";
    Json::appendAlternating(out, value.issued(), appendSelectionText,
                            [](std::string& text, const Generator::Issued& issued) {
                                text += "{\"fact\":";
                                appendMathFactText(text, issued.fact);
                                text += ",\"id\":";
                                Json::appendQuoted(text, issued.id);
                                text += '}';
                            });
    out += ",\"lastWasReview\":";
    Json::appendBool(out, value.lastWasReview());
    // As with an attempt's first result, a generator with no previous fact omits the member.
    if (const auto& previous = value.previousFact()) {
        out += ",\"previousFact\":";
        appendMathFactText(out, *previous);
    }
    out += ",\"randomState\":";
    Json::appendUnsigned(out, value.randomState());
    out += ",\"reviews\":";
    // Reviews go out in the order the generator holds them; only the member names inside each
    // review are sorted.
    Json::appendList(out, value.reviews(), [](std::string& text, const Generator::Review& review) {
        text += "{\"due\":";
        Json::appendUnsigned(text, review.due);
        text += ",\"fact\":";
        appendMathFactText(text, review.fact);
        text += ",\"originID\":";
        Json::appendQuoted(text, review.originID);
        text += '}';
    });
    out += ",\"scheduledProblemIDs\":";
    Json::appendList(out, value.scheduledProblemIDs(),
                     [](std::string& text, const RavuzUzov::Uuid& id) { Json::appendQuoted(text, id); });
    out += '}';
}

namespace {

// `toJson(PracticeCounts)`, members in sorted order.
void appendCountsText(std::string& out, const RavuzUzov::PracticeCounts& counts) {
    // Counts of 3 attempted, 1 corrected and 2 right first time give
    // {"attempted":3,"completedCorrections":1,"firstAttemptCorrect":2}. Zero counts are still
    // written.
    out += "{\"attempted\":";
    Json::appendInteger(out, counts.attempted);
    out += ",\"completedCorrections\":";
    Json::appendInteger(out, counts.completedCorrections);
    out += ",\"firstAttemptCorrect\":";
    Json::appendInteger(out, counts.firstAttemptCorrect);
    out += '}';
}

// `toJson(PracticeStatistics::Observation)`, members in sorted order.
void appendObservationText(std::string& out, const RavuzUzov::PracticeStatistics::Observation& observation) {
    out += "{\"completed\":";
    Json::appendBool(out, observation.completed);
    out += ",\"correct\":";
    Json::appendBool(out, observation.correct);
    out += ",\"fact\":";
    appendMathFactText(out, observation.fact);
    out += '}';
}

}  // namespace

void appendStatisticsText(std::string& out, const RavuzUzov::PracticeStatistics& value) {
    // The members of `toJson(PracticeStatistics)`, in the sorted order the tree writes them.
    out.push_back('{');
    // This optional member sorts before "countsBySelection" ("ca" before "co"), so it comes first
    // and carries its comma behind it. With an empty map the text opens directly with
    // {"countsBySelection": and no stray comma is left.
    if (!value.carriedBySelection().empty()) {
        out += "\"carriedBySelection\":";
        Json::appendAlternating(out, value.carriedBySelection(), appendSelectionText, appendCountsText);
        out.push_back(',');
    }
    out += "\"countsBySelection\":";
    Json::appendAlternating(out, value.countsBySelection(), appendSelectionText, appendCountsText);
    out += ",\"observations\":";
    // Observations are keyed by id and still use the alternating form, with the id as a quoted
    // string and the observation as an object.
    Json::appendAlternating(
        out, value.observations(), [](std::string& text, const RavuzUzov::Uuid& id) { Json::appendQuoted(text, id); },
        appendObservationText);
    out += ",\"total\":";
    appendCountsText(out, value.total());
    out += '}';
}

}  // namespace RacerStorage
