#pragma once
// The chest pictures, drawn by our own code into one atlas per world: a
// wooden chest with gold bands, closed with its clasp, and open with a heap of
// coins and a glow. Shown by the chest slots, the chest opening screen and
// anything else that shows a chest (the victory screen's chest won).
#include <vector>

#include "engine/ui/Sprite.h"

namespace gumbrawl {

struct ChestSprites {
    engine::Sprite closed;
    engine::Sprite open;
};

// Each picture is square; the chest stands on its bottom edge.
inline constexpr int kChestPixels = 192;

// RGBA rows of 2 * kChestPixels by kChestPixels, row 0 at the bottom: the
// closed chest in the left half, the open chest in the right half.
std::vector<unsigned char> DrawChestAtlas();
// The chest pictures of the running world (a texture once a GL context exists).
const ChestSprites& ChestPictures();

}  // namespace gumbrawl
