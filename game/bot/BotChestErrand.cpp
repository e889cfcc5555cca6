#include "game/bot/BotChestErrand.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/MetaResourcesController.h"
#include "game/meta/ChestOpenScreen.h"
#include "game/meta/ChestSlot.h"
#include "game/meta/ChestsController.h"
#include "game/meta/MainMenuScreen.h"

namespace gumbrawl {

namespace {

std::optional<BotMenuPress> Press(engine::Button* button, std::string what) {
    if (!button || !button->IsInteractable()) return std::nullopt;
    return BotMenuPress{button, std::move(what)};
}

engine::Button* OpenNow(const ChestSlot& slot) { return slot.openNowButton ? slot.openNowButton->Button() : nullptr; }

}  // namespace

std::optional<BotMenuPress> BotChestErrand() {
    ChestsController* chests = ChestsController::Instance();
    if (!chests || !chests->gameObject()->activeInHierarchy()) return std::nullopt;
    // An opening on screen: the first tap skips the slide, the next closes it.
    if (ChestOpenScreen* screen = chests->openScreen.Get(); screen && screen->gameObject()->activeInHierarchy())
        return Press(screen->GetComponent<engine::Button>(), screen->IsRevealing() ? "chest skip" : "chest close");
    // The slots lie under the collection and the details: a press now would
    // land on those screens, so the chests wait until they are closed.
    if (MainMenuScreen* menu = MainMenuScreen::Instance(); menu && !menu->IsClear()) return std::nullopt;

    bool unlocking = false;
    for (int i = 0; i < ChestsController::_slotsLimit; ++i) {
        ChestSlot* slot = chests->Slot(i);
        if (!slot || slot->CurrentState() != ChestSlotState::InProgress) continue;
        unlocking = true;
        if (slot->OpenCost() == 0) return Press(OpenNow(*slot), "chest open free " + std::to_string(i));
        if (MetaResourcesController::Gold() >= slot->OpenCost() + kBotGoldKeptAfterOpenNow)
            return Press(OpenNow(*slot), "chest open now " + std::to_string(i));
    }
    if (unlocking) return std::nullopt;
    for (int i = 0; i < ChestsController::_slotsLimit; ++i)
        if (ChestSlot* slot = chests->Slot(i); slot && slot->CurrentState() == ChestSlotState::Locked)
            if (auto press = Press(slot->buttonLockedChest.Get(), "chest start " + std::to_string(i))) return press;
    return std::nullopt;
}

}  // namespace gumbrawl
