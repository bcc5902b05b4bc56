#pragma once
// Small catalogue values of the rule core that a racer's stored state holds, written straight
// to their JSON text (see ProfileStateText.h). Each writes exactly `Json::dump(toJson(value))`,
// member for member with its type's `toJson` in the rule core; the writer's tests and the
// profile_state fuzz target compare the two.

#include <string>

#include "RavuzUzov/Catalogue/GameContent.h"

namespace RacerStorage {

void appendContentVersionsText(std::string& out, const RavuzUzov::ContentVersions& versions);
void appendProgressionText(std::string& out, const RavuzUzov::ProgressionDecision& progression);

}  // namespace RacerStorage
