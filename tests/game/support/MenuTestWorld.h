#pragma once
// The real boot scene in the main menu with the lineup standing on its
// platforms, and helpers to tap a platform unit through the menu camera and
// to find the collection's card of a class. Shared by the menu, collection
// and bot menu tests.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"
#include "game/meta/CollectionScreenController.h"
#include "game/meta/DetailsScreenController.h"
#include "game/meta/MainMenuController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/MainMenuUnitSlot.h"
#include "game/meta/UnitCardVisual.h"
#include "game/meta/UnitMenu.h"
#include "tests/game/support/HudTestWorld.h"

namespace menu_test {

struct MenuWorld : hud_test::HudWorld {
    MenuWorld() {
        lineupShown = ready && tw.StepUntil(
                                   [] {
                                       auto* menu = gumbrawl::MainMenuController::Instance();
                                       return menu && menu->unitSlots.size() == 5 && menu->unitSlots[4]->CurrentModel();
                                   },
                                   60);
    }

    static gumbrawl::MainMenuController* menu() { return gumbrawl::MainMenuController::Instance(); }
    static gumbrawl::MainMenuScreen* screen() { return gumbrawl::MainMenuScreen::Instance(); }
    static gumbrawl::CollectionScreenController* collection() { return screen()->collectionScreen.Get(); }
    static gumbrawl::DetailsScreenController* details() { return screen()->detailsScreen.Get(); }
    static gumbrawl::UnitMenu* UnitOn(int slot) { return menu()->unitSlots[size_t(slot)]->CurrentModel(); }

    // Where a tap lands on a unit's body, in screen pixels.
    static glm::vec2 ScreenPointOf(const gumbrawl::UnitMenu* unit) {
        // The menu's own camera: a page covering the screen switches it off.
        const glm::vec3 s =
            menu()->sceneCamera->WorldToScreenPoint(unit->transform()->position() + glm::vec3(0, 0.6f, 0));
        return {s.x, s.y};
    }
    void TapUnit(int slot) { tw.Click(ScreenPointOf(UnitOn(slot))); }

    // The collection's card showing `unitClass` (none when it has none).
    static gumbrawl::UnitCardVisual* CardOf(gumbrawl::UnitClass unitClass) {
        for (const auto& card : collection()->currentCards)
            if (auto* visual = card ? card->GetComponent<gumbrawl::UnitCardVisual>() : nullptr)
                if (visual->UnitClassShown() == unitClass) return visual;
        return nullptr;
    }
    // A button under a shown screen by name.
    static engine::Button* ButtonIn(const engine::Component* screenPart, std::string_view name) {
        engine::Transform* t = screenPart->transform()->Find(name);
        return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    }

    bool lineupShown = false;
};

}  // namespace menu_test
