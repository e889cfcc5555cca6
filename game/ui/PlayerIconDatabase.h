#pragma once
// The pictures of the player faces, one per EnumPlayerIcons value, in icon
// order. A shared read-only asset made by the interface content; the profile
// and the opponent-search screen read it.
#include <map>

#include "engine/ui/Sprite.h"
#include "game/core/SaveGame.h"

namespace gumbrawl {

class PlayerIconDatabase {
public:
    std::map<EnumPlayerIcons, engine::Sprite> _icons;

    const std::map<EnumPlayerIcons, engine::Sprite>& Icons() const { return _icons; }
    // The icon's picture, or none when the database lacks it.
    const engine::Sprite* operator[](EnumPlayerIcons icon) const {
        auto it = _icons.find(icon);
        return it == _icons.end() ? nullptr : &it->second;
    }
};

}  // namespace gumbrawl
