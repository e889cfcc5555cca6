#pragma once
// The bot's errands in the main menu between rounds: each call names the next
// widget to press, or none when nothing is left to do and the bot may press
// PLAY. Errands are asked in order and the first with a press wins; the chests
// and the card upgrades are built in, the equip is added when asked for.
// Owned by the Bot; reads the save and the menu's screens, never changes them
// itself: every change goes through the press.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Button;
}

namespace gumbrawl {

struct BotMenuPress {
    BotMenuPress(engine::Button* button, std::string what) : button(button), what(std::move(what)) {}

    engine::Button* button = nullptr;  // valid for the call that returned it
    std::string what;                  // for the bot's trace
    std::optional<glm::vec3> sceneAt;  // without a button: a tap on the menu scene here
};

class BotMenuActions {
public:
    using Errand = std::function<std::optional<BotMenuPress>()>;

    BotMenuActions();

    std::vector<Errand> errands;
    // Presses allowed per menu visit: a press that changes nothing must not
    // keep the bot in the menu for ever.
    int maxPressesPerVisit = 80;

    // The next press in the menu, or none (the visit's count then starts again).
    std::optional<BotMenuPress> Next();

    // The errand that upgrades every owned card the save can pay for: opens the
    // collection, taps the card, presses UPGRADE while it can, then goes back.
    static std::optional<BotMenuPress> UpgradeCards();

private:
    int _pressesThisVisit = 0;
};

}  // namespace gumbrawl
