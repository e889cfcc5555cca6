/*
 * Picks the next button to press in the main menu, one per call. Next asks the errands in order
 * and returns the first press offered. An errand keeps no progress of its own: it reads which
 * screen is open and what the save can pay, so a chain such as collection, card, upgrade and back
 * unfolds over several calls.
 */
#include "game/bot/BotMenuActions.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/BotChestErrand.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/MetaResourcesController.h"
#include "game/meta/CollectionScreenController.h"
#include "game/meta/DetailsScreenController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/UnitCardVisual.h"
#include "game/ui/GlobalUIManager.h"

namespace gumbrawl {

namespace {

bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// An active, interactable button called `name` under `root`.
engine::Button* ButtonNamed(engine::GameObject* root, const std::string& name) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(false))
        if (b->gameObject()->name() == name && b->IsInteractable()) return b;
    return nullptr;
}

std::optional<BotMenuPress> Press(engine::Button* button, std::string what) {
    // With no button the errand counts as having nothing to do, and Next moves on.
    if (!button) return std::nullopt;
    return BotMenuPress{button, std::move(what)};
}

// The save can pay this class's next level now.
bool CanUpgrade(UnitClass unitClass) {
    const CardProgressData* progress = MetaResourcesController::CardProgress().Find(unitClass);
    const ConfigCardUpgradeCost& costs = BlorbCollectionController::Database().CardUpgradeCostConfig();
    // Costs are indexed by the current level, so it must lie in 0 to MaxLevel() - 1 before the
    // cast and the lookups below.
    if (!progress || !progress->isUnlocked || progress->level < 0 || progress->level >= costs.MaxLevel()) return false;
    const auto level = static_cast<size_t>(progress->level);
    // A card at level 2 is checked against entry 2, in both parts and gold.
    return progress->parts >= costs.Parts().at(level) && MetaResourcesController::Gold() >= costs.Gold().at(level);
}

bool AnyUpgrade() {
    for (const auto& [unitClass, progress] : MetaResourcesController::CardProgress())
        if (CanUpgrade(unitClass)) return true;
    return false;
}

}  // namespace

// The order is the priority: cards are upgraded only when the chest errand offers no press.
BotMenuActions::BotMenuActions() {
    errands.emplace_back(&BotChestErrand);
    errands.emplace_back(&BotMenuActions::UpgradeCards);
}

std::optional<BotMenuPress> BotMenuActions::Next() {
    // The limit keeps errands from holding up Play forever. Reaching it gives the same empty
    // answer as having no errand, and that answer resets the count for the next visit.
    if (_pressesThisVisit < maxPressesPerVisit)
        for (const Errand& errand : errands)
            if (std::optional<BotMenuPress> press = errand()) {
                ++_pressesThisVisit;
                return press;
            }
    _pressesThisVisit = 0;
    return std::nullopt;
}

std::optional<BotMenuPress> BotMenuActions::UpgradeCards() {
    MainMenuScreen* screen = MainMenuScreen::Instance();
    if (!screen) return std::nullopt;
    DetailsScreenController* details = screen->detailsScreen.Get();
    CollectionScreenController* collection = screen->collectionScreen.Get();
    // Details is tested before the collection, so its button is the one pressed when both are
    // active.
    if (Shown(details)) {
        if (CanUpgrade(details->CurrentClass()))
            if (ButtonTextInside* upgrade = details->_upgradeButton.Get();
                upgrade && upgrade->Button() && upgrade->Button()->IsInteractable())
                return Press(upgrade->Button(), "upgrade " + std::string(ToString(details->CurrentClass())));
        // Reached when the shown class cannot be paid or its upgrade button is not usable.
        return Press(ButtonNamed(details->gameObject(), "Back"), "details back");
    }
    if (Shown(collection)) {
        // The first payable card is opened; after its upgrades and the way back, this search
        // starts afresh.
        for (const auto& card : collection->currentCards) {
            auto* visual = card ? card->GetComponent<UnitCardVisual>() : nullptr;
            if (visual && CanUpgrade(visual->UnitClassShown()))
                return Press(card->GetComponent<engine::Button>(),
                             "card " + std::string(ToString(visual->UnitClassShown())));
        }
        return Press(ButtonNamed(collection->gameObject(), "Back"), "collection back");
    }
    // Tested only with both screens closed, so an open one is still backed out of when nothing can
    // be upgraded.
    if (!AnyUpgrade()) return std::nullopt;
    GlobalUIManager* ui = GlobalUIManager::Instance();
    return Press(ButtonNamed(ui ? ui->mainMenuUIGO.Get() : nullptr, "Collection"), "open collection");
}

}  // namespace gumbrawl
