/*
 * Steers the menu towards a single equip, one press per call, by working out from the screens on
 * show how far the errand has got. With the menu clear it picks a class and taps the platform, in
 * the collection it taps that class's card, and on the details it presses EQUIP. The class, the
 * press count and the done flag are all that lasts between calls, so a class must be picked before
 * a collection or details visit counts as its own.
 */
#include "game/bot/BotEquipErrand.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/core/MetaResourcesController.h"
#include "game/meta/CollectionScreenController.h"
#include "game/meta/DetailsScreenController.h"
#include "game/meta/MainMenuController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/MainMenuUnitSlot.h"
#include "game/meta/UnitCardVisual.h"
#include "game/meta/UnitMenu.h"

namespace gumbrawl {

namespace {

bool IsShown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

engine::Button* BackOf(const engine::Component* screen) {
    for (engine::Button* b : screen->gameObject()->GetComponentsInChildren<engine::Button>(false))
        if (b->gameObject()->name() == "Back" && b->IsInteractable()) return b;
    return nullptr;
}

// The class to put into `slot`: an owned one outside the lineup, else the last slot's.
UnitClass ClassToEquip(int slot) {
    const MetaResourcesController::Lineup& lineup = MetaResourcesController::ClassesInSlots();
    for (const auto& [unitClass, progress] : MetaResourcesController::CardProgress())
        if (progress.isUnlocked && std::find(lineup.begin(), lineup.end(), unitClass) == lineup.end()) return unitClass;
    // With no spare class, the last slot's class serves unless the slot already holds the same
    // one. For slot 0 of a one-class lineup, back() equals at(0), so the result is Invalid and
    // TapPlatform gives up.
    return lineup.back() != lineup.at(static_cast<size_t>(slot)) ? lineup.back() : UnitClass::Invalid;
}

}  // namespace

std::optional<BotMenuPress> BotEquipErrand::operator()() {
    if (_done) return std::nullopt;
    if (_presses >= kMaxPresses) return GiveUp();
    std::optional<BotMenuPress> press = NextPress();
    if (press) ++_presses;  // only its own: other errands' visits do not count
    return press;
}

std::optional<BotMenuPress> BotEquipErrand::NextPress() {
    MainMenuScreen* screen = MainMenuScreen::Instance();
    MainMenuController* menu = MainMenuController::Instance();
    if (!screen || !menu) return std::nullopt;
    DetailsScreenController* details = screen->detailsScreen.Get();
    CollectionScreenController* collection = screen->collectionScreen.Get();
    // The class stays Invalid until TapPlatform has run, so a screen opened for slot 0 before that
    // is left alone.
    const bool mine = menu->InterrcatedSlot() == kSlot && _class != UnitClass::Invalid;
    if (IsShown(details)) {
        if (!mine) return std::nullopt;  // another errand's visit
        engine::Button* equip = details->_equipButtonGO.Get();
        if (details->CurrentClass() == _class && equip && IsShown(equip) && equip->IsInteractable()) {
            _done = true;
            return BotMenuPress{equip, "equip " + std::string(ToString(_class)) + " in slot " + std::to_string(kSlot)};
        }
        // Details of another class, or an EQUIP that cannot be pressed, lead back one screen. Each
        // such step counts as a press, so kMaxPresses ends a loop between screens.
        if (engine::Button* back = BackOf(details)) return BotMenuPress{back, "equip: details back"};
        return GiveUp();
    }
    if (IsShown(collection)) {
        if (!mine) return std::nullopt;
        for (const auto& card : collection->currentCards) {
            auto* visual = card ? card->GetComponent<UnitCardVisual>() : nullptr;
            if (visual && visual->UnitClassShown() == _class)
                if (auto* button = card->GetComponent<engine::Button>(); button && button->IsInteractable())
                    return BotMenuPress{button, "equip: card " + std::string(ToString(_class))};
        }
        // Reached when no card shows the class or its button cannot be pressed.
        return GiveUp();
    }
    if (!screen->IsClear()) return std::nullopt;
    return TapPlatform();
}

std::optional<BotMenuPress> BotEquipErrand::TapPlatform() {
    MainMenuController* menu = MainMenuController::Instance();
    // Chosen afresh at each tap, since the lineup may have changed since the last one.
    _class = ClassToEquip(kSlot);
    if (_class == UnitClass::Invalid || menu->unitSlots.size() <= size_t(kSlot)) return GiveUp();
    MainMenuUnitSlot* slot = menu->unitSlots[kSlot].Get();
    UnitMenu* unit = slot ? slot->CurrentModel() : nullptr;
    auto* body = unit ? unit->gameObject()->GetComponentInChildren<engine::Collider>() : nullptr;
    if (!body) return GiveUp();
    BotMenuPress press{nullptr, "equip: platform " + std::to_string(kSlot)};
    press.sceneAt = body->bounds().center;
    return press;
}

std::optional<BotMenuPress> BotEquipErrand::GiveUp() {
    _done = true;
    return std::nullopt;
}

}  // namespace gumbrawl
