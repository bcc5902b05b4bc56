#pragma once
// The process-wide facts the application object, its delegate and the Help menu share: which
// edition the process runs (set once by main, before any window exists), whether it runs under
// the test harness, whether a support request waits, and the Help menu's support item.

#include <optional>
#include <string>

#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// The edition of the process; none until main sets it. Main thread only.
std::optional<RavuzUzov::RacerTheme> editionSelector();
void setEditionSelector(RavuzUzov::RacerTheme edition);
// Tests put the selector back to unset.
void clearEditionSelectorForTests();

// True when the environment holds RACER_UNDER_TESTS=1; read once per process.
bool isRunningUnderTests();

// Whether the edition's model holds a support request the window should come forward for:
// never under tests, never while the edition is unset.
bool supportRequestsPending();

// The Help menu's item: the edition's title words and " Support".
std::string supportMenuLabel(RavuzUzov::RacerTheme edition);

// Records a support request on the edition's model; the caller then brings the window
// forward. Main thread only.
void requestSupport(RavuzUzov::RacerTheme edition);

}  // namespace RacerUI
