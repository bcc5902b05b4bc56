#pragma once
// Zarov Edur outside the race simulation: the machine he drives at each event, the lines he
// says before and after a showdown, a course's one-line preview and the head-to-head record.
// Pure functions over plain values; the callers pick one line with fnv1aIndex (Kit), so the
// same event, season or race always shows the same line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RavuzUzov/Catalogue/CourseStyle.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RacerUI/Kit/AgentZeroMachine.h"
#include "RacerUI/Kit/AgentZeroSituation.h"

namespace RacerUI {

// The machine of an event id, compared exactly; any id outside the table drives the
// edition's default machine.
AgentZeroMachine zeroMachineForEvent(const std::string& eventID, RavuzUzov::RacerTheme theme);

// The candidate lines of a moment, never empty, in their fixed order. The tier, course
// name, season and child level matter only before a showdown.
std::vector<std::string> zeroLine(AgentZeroSituation situation, RavuzUzov::RacerTheme theme, std::int64_t tier,
                                  const std::string& courseName, std::int64_t season, std::int64_t childLevel);

// The line that announces a course of that style.
std::string coursePreviewLine(RavuzUzov::CourseStyle style, RavuzUzov::RacerTheme theme);

// "You 12 · Zero 3"; none before the first settled race. Ties count for that, unshown.
std::optional<std::string> agentZeroRecordText(std::int64_t playerWins, std::int64_t zeroWins, std::int64_t ties);

}  // namespace RacerUI
