#pragma once
// The opponent-search screen shown at the start of every level: the player's
// name and face against an imitated opponent (a random name from the names
// text and a random face) for delayShown seconds, then it fades away and the
// round HUD fades in. Lives under the board UI root; LevelManager awaits Show.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/PlayerIconDatabase.h"

namespace gumbrawl {

class UIHideable;

class IOScreen : public engine::Behaviour {
public:
    static constexpr size_t kMaxNameLength = 8;  // longer names do not fit the plate

    engine::Ref<UIHideable> myHidable;
    engine::Ref<engine::Image> playerIcon;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Image> enemyIcon;
    engine::Ref<engine::Text> enemyName;
    std::shared_ptr<const PlayerIconDatabase> icons;
    float delayShown = 2.5f;
    // The names text, one candidate per line; none means no names at all.
    std::shared_ptr<const std::string> namesFile;
    bool isNamesInit = false;
    std::vector<std::string> availavleNames;

    // Completes once the screen has faded out again (the HUD is then fading in).
    engine::Task<> Show();
    // A random entry of the filtered names; "" (logged) when none is usable.
    std::string GetImitatedName();
    void InitNames();
    // The lines of namesFile of at most kMaxNameLength characters (a carriage
    // return counts); the carriage return itself and blank lines are dropped.
    std::vector<std::string> FilterNames() const;

private:
    void ShowIcon(engine::Image* image, EnumPlayerIcons icon) const;
};

}  // namespace gumbrawl
