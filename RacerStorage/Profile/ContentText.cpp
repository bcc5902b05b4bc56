/*
 * Writes two small value types as compact JSON objects straight onto the end of the caller's
 * string, without building a JSON tree. Neither function clears the string or adds a separator
 * around its object, so the caller places those.
 */
#include "RacerStorage/Profile/ContentText.h"

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/JsonText.h"

namespace RacerStorage {

void appendContentVersionsText(std::string& out, const RavuzUzov::ContentVersions& value) {
    // The members of `toJson(ContentVersions)`, in the sorted order the tree writes them.
    out += "{\"content\":";
    // All six members are written unconditionally, so each later key literal can carry its own
    // leading comma.
    Json::appendInteger(out, value.content);
    out += ",\"mathRules\":";
    Json::appendInteger(out, value.mathRules);
    out += ",\"randomAlgorithm\":";
    Json::appendQuoted(out, value.randomAlgorithm);
    out += ",\"rewards\":";
    Json::appendInteger(out, value.rewards);
    out += ",\"schema\":";
    Json::appendInteger(out, value.schema);
    out += ",\"simulation\":";
    Json::appendInteger(out, value.simulation);
    out += '}';
}

void appendProgressionText(std::string& out, const RavuzUzov::ProgressionDecision& value) {
    // The members of `toJson(ProgressionDecision)`, in the sorted order the tree writes them.
    out.push_back('{');
    // An absent tier leaves out the key rather than writing null. This member comes first, so it
    // brings the comma after it: tier 2 with 5 wins starts {"completedTier":2,"completedWins":5,
    // and no tier starts {"completedWins":5.
    if (value.completedTier) {
        out += "\"completedTier\":";
        Json::appendInteger(out, *value.completedTier);
        out.push_back(',');
    }
    out += "\"completedWins\":";
    Json::appendInteger(out, value.completedWins);
    out += ",\"refundsCharge\":";
    Json::appendBool(out, value.refundsCharge);
    // Comes last in key order, so its comma leads; without a course the object ends right after
    // refundsCharge.
    if (value.trophyCourseID) {
        out += ",\"trophyCourseID\":";
        Json::appendQuoted(out, *value.trophyCourseID);
    }
    out += '}';
}

}  // namespace RacerStorage
