#pragma once
// Finishing touches on the screens that the menu builders lay out: the
// settings switches' lamps (lit green or dark, following their switch), the
// loading screen's progress bar, the profile dialog's current-face ring,
// spaced face choices and a name field that selects its text on focus and
// ends long names in "…". Looked up by the names the builders give; what is
// not there is left alone. Called once after the UI roots are built.
#include "engine/core/GameObject.h"

namespace gumbrawl {

class GlobalUIManager;

// The lamps of one settings screen (a SettingsScreen on `screen`).
void DressSettingsScreen(engine::GameObject* screen);
// Both settings screens, the loading screen and the profile dialog.
void DressMenuScreens(GlobalUIManager& ui);

}  // namespace gumbrawl
