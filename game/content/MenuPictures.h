#pragma once
// The small flat pictures of the menus, drawn by our own code into one atlas
// per world: the coin and gem of the balances, the parts arrows, the lock of
// a locked card and the stat line icons. Glyphs are white (tint them through
// the image colour) unless their colour is part of the picture.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace gumbrawl {

enum class MenuPicture {
    Coin,            // gold, coloured
    Gem,             // violet, coloured
    ArrowEnough,     // green up arrow
    ArrowNotEnough,  // grey up arrow
    Lock,
    Heart,
    Sword,
    Tower,
    Bolt,
    Reach,
    Count
};

inline constexpr int kMenuPicturePixels = 64;

// RGBA rows of kMenuPicturePixels * Count by kMenuPicturePixels, row 0 at the bottom.
std::vector<unsigned char> DrawMenuPictureAtlas();
// The picture in the running world (a texture once a GL context exists).
engine::Sprite MenuSprite(MenuPicture picture);
// An image of the picture filling `rect` (no pointer hits), tinted by `tint`.
engine::Image* AddMenuPicture(engine::RectTransform* rect, MenuPicture picture,
                              const glm::vec4& tint = glm::vec4(1.0f));

}  // namespace gumbrawl
