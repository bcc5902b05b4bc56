#pragma once
// Small catalogue values a racer's stored state holds, written straight to their JSON text
// (see RacerStorage/Profile/ProfileStateText.h). Each writes exactly
// `Json::dump(toJson(value))` and is kept in step with its type's `toJson`, member for
// member, beside it in the type's own file.

#include <string>

#include "RavuzUzov/Catalogue/GameContent.h"

namespace RavuzUzov {

void appendContentVersionsText(std::string& out, const ContentVersions& versions);
void appendProgressionText(std::string& out, const ProgressionDecision& progression);

}  // namespace RavuzUzov
