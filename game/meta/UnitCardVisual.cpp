/*
 * Fills one card's widgets from a class's metadata and remembers that class, so a later tap opens
 * the details of whichever class was shown last. ShowUnitCard has to come first, because it hides
 * both marks and would wipe out what SetPartsCount or MarkNew had set. Each widget reference is
 * checked before use, so a card lacking one still gets the rest.
 */
#include "game/meta/UnitCardVisual.h"

#include "game/core/Texts.h"
#include "game/meta/MainMenuController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/UnitClassColors.h"
#include "game/meta/UnitPortraits.h"
#include "game/ui/SoundManager.h"

namespace gumbrawl {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.Get()) g->SetActive(shown);
}
}  // namespace

void UnitCardVisual::ShowUnitCard(const UnitMetadata& metadata) {
    if (engine::Image* image = _unitImage.Get()) {
        // The class's icon is its model's portrait, drawn once per world.
        image->sprite = UnitPortraits::Current().Portrait(metadata.Class());
        image->color = UnitClassTint(metadata.Class());
        // Has to follow the tint, which brings an alpha of 1 and would overwrite a 0 set earlier.
        image->color.a = image->sprite.valid() ? 1.0f : 0.0f;  // headless: the frame stays empty
    }
    if (engine::Image* back = _portraitBack.Get()) back->color = UnitClassBackdrop(metadata.Class());
    if (engine::Text* name = _nameText.Get()) name->SetText(Tr(metadata.NameReadable()));
    _unitClassShown = metadata.Class();
    SetShown(_alertNewGO, false);
    SetShown(_alertLvlGO, false);
}

void UnitCardVisual::SetPartsCount(int count, int max) {
    engine::Text* text = _partsText.Get();
    if (max <= 0) {
        if (text) text->SetText("");
        SetShown(_alertLvlGO, false);
        return;
    }
    if (text) {
        text->SetText(std::to_string(count) + "/" + std::to_string(max));
        text->color = count < max ? _partsNotEnoughColor : _partsEnoughColor;
    }
    // The new mark is left alone, so MarkNew(true) followed by SetPartsCount(10, 10) shows both
    // marks, while the opposite order leaves only the new one.
    SetShown(_alertLvlGO, count >= max);
}

void UnitCardVisual::SetPartsTextForced(const std::string& text) {
    if (engine::Text* t = _partsText.Get()) t->SetText(text);
}

void UnitCardVisual::MarkNew(bool state) {
    SetShown(_alertLvlGO, false);
    SetShown(_alertNewGO, state);
}

void UnitCardVisual::Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick(true);
    MainMenuController* menu = MainMenuController::Instance();
    // Without a menu the details still open, with -1 as the slot.
    const int slot = menu ? menu->InterrcatedSlot() : -1;
    if (MainMenuScreen* screen = MainMenuScreen::Instance()) screen->ShowDetails(_unitClassShown, slot);
}

}  // namespace gumbrawl
