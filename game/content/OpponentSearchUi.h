#pragma once
// The opponent-search screen of the board root (player and opponent plates,
// the VS badge and its pulse) and the three player faces, drawn by our own
// code into one atlas, that it and the profile share.
#include <memory>
#include <vector>

#include "game/ui/PlayerIconDatabase.h"

namespace gumbrawl {

class GlobalUIManager;
class IOScreen;

// Each face is kPlayerIconPixels square; the atlas holds them side by side.
inline constexpr int kPlayerIconPixels = 128;
inline constexpr int kPlayerIconCount = 3;

// RGBA rows, bottom row first (as the UI renderer samples them), of
// kPlayerIconPixels * kPlayerIconCount by kPlayerIconPixels: Bald, Headphones, PinkHair.
std::vector<unsigned char> DrawPlayerIconAtlas();
// The faces of the running world: one texture once a GL context exists,
// and distinct atlas regions either way.
std::shared_ptr<const PlayerIconDatabase> PlayerIconSprites();

// Builds the screen (own canvas, inactive panel) under the board root of `ui`.
// delayShown 2.5 s; the names come from the shipped names text.
IOScreen* BuildOpponentSearchUi(GlobalUIManager& ui);

}  // namespace gumbrawl
