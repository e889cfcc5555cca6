#pragma once
// The collection and unit details screens of the main menu and the card
// templates: an owned unit card (UnitCardVisual: portrait, name, parts pill,
// NEW and level-up badges; a tap opens the details) and the locked
// placeholder. The chest opening screen builds its reward cards from the same
// owned-card template.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Transform.h"

namespace gumbrawl {

class MainMenuScreen;

inline constexpr const char* kUnitCardTemplate = "unit_card";
inline constexpr const char* kLockedUnitCardTemplate = "unit_card_locked";
// A card's size in canvas units (both templates).
inline constexpr float kUnitCardWidth = 300.0f, kUnitCardHeight = 400.0f;

void RegisterCollectionContent(engine::AssetDatabase& assets);

// The collection screen and the details screen over it, full-screen under
// `menuCanvas`, both inactive, wired into `screen`.
void BuildCollectionScreens(engine::Transform* menuCanvas, MainMenuScreen& screen);

}  // namespace gumbrawl
