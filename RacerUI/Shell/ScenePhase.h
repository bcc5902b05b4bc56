#pragma once
// The window's phase: active while the application is active; inactive while it is not but
// the window is shown; background while the window is minimised or hidden.

namespace RacerUI {

enum class ScenePhase { active, inactive, background };

}  // namespace RacerUI
