#pragma once
// The main menu's chests: the four chest slots in the band under the lineup
// (ChestsController with its ChestSlots: empty socket, locked chest with its
// unlock time, unlocking chest with the timer bar and the open-now button)
// and the full-screen chest opening panel above the whole menu.
#include "engine/ui/RectTransform.h"

namespace gumbrawl {

class ChestOpenScreen;
class ChestsController;
class GlobalUIManager;

// A slot's size in canvas units and the distance between slot centres.
inline constexpr float kChestSlotWidth = 240.0f, kChestSlotHeight = 320.0f, kChestSlotPitch = 255.0f;

// The opening panel, full-screen under `canvas`, inactive.
ChestOpenScreen* BuildChestOpenScreen(engine::Transform* canvas);
// ChestsController on `area` with four slots side by side, opening into `screen`.
ChestsController* BuildChestSlots(engine::RectTransform* area, ChestOpenScreen* screen);
// Both, into the main-menu root of `ui` (after BuildMenuUi, which makes the band).
void BuildChestUi(const GlobalUIManager& ui);

}  // namespace gumbrawl
