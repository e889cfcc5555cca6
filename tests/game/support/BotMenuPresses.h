#pragma once
// Presses the bot's menu errands as the bot does (a button at its centre, a
// scene point through the menu camera) until they are done: what the bot
// menu tests drive the real menu with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bot/BotMenuActions.h"
#include "tests/game/support/MenuTestWorld.h"

namespace menu_test {

// The presses made, in order; a failure when the errands never finish.
inline std::vector<std::string> PressUntilDone(MenuWorld& menu, gumbrawl::BotMenuActions& actions,
                                               int maxPresses = 100) {
    std::vector<std::string> presses;
    for (int i = 0; i < maxPresses; ++i) {
        std::optional<gumbrawl::BotMenuPress> press = actions.Next();
        if (!press) return presses;
        presses.push_back(press->what);
        if (press->sceneAt) {
            const glm::vec3 at = MenuWorld::menu()->sceneCamera->WorldToScreenPoint(*press->sceneAt);
            menu.tw.Click(glm::vec2(at.x, at.y));
        } else {
            menu.Click(press->button->gameObject());
        }
        menu.tw.Step(3);
    }
    ADD_FAILURE() << "the errands never finished";
    return presses;
}

}  // namespace menu_test
