/*
 * Keeps the menu's gold text in step with the gold-changed event while the object is enabled, and
 * turns button taps into calls on other screens and singletons. Gold reaches the text in two ways:
 * SetGold shows a value at once, ReleaseGold counts to it. The hold flag decides between them,
 * since SetGold drops what it is given until ReleaseGold or OnDisable clears the flag.
 */
#include "game/meta/MainMenuScreen.h"

#include "game/core/MetaResourcesController.h"
#include "game/core/Texts.h"
#include "game/flow/LevelManager.h"
#include "game/meta/CollectionScreenController.h"
#include "game/meta/CountingText.h"
#include "game/meta/DetailsScreenController.h"
#include "game/meta/MainMenuController.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Toast.h"

namespace gumbrawl {

void MainMenuScreen::OnEnable() {
    // Changes made while the menu was disabled were not heard, so the text is read afresh before
    // listening.
    RefreshGold();
    MetaResourcesController::OnGoldChanged.Add(this, &MainMenuScreen::SetGold);
}

void MainMenuScreen::OnDisable() {
    MetaResourcesController::OnGoldChanged.Remove(this, &MainMenuScreen::SetGold);
    _goldHeld = false;  // shown again, the menu starts from the save's gold
}

void MainMenuScreen::SetGold(int value) {
    if (_goldHeld) return;  // ReleaseGold counts to it
    if (CountingText* counter = CountingText::On(_moneyText.Get())) counter->Show(value);
}

void MainMenuScreen::HoldGold() { _goldHeld = true; }

void MainMenuScreen::ReleaseGold(float seconds) {
    if (!_goldHeld) return;
    // Cleared before the count starts, so later gold events reach the text through SetGold again.
    _goldHeld = false;
    // The target is read here, so changes dropped during the hold end in one count: held at 100,
    // then +20 and +30, it counts to 150. An inactive menu gets a duration of 0.
    if (CountingText* counter = CountingText::On(_moneyText.Get()))
        counter->CountTo(MetaResourcesController::Gold(), gameObject()->activeInHierarchy() ? seconds : 0.0f);
}

void MainMenuScreen::RefreshGold() { SetGold(MetaResourcesController::Gold()); }

void MainMenuScreen::Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick(true);
}

void MainMenuScreen::ClickPlay() {
    Click();
    if (LevelManager* levels = LevelManager::Instance()) levels->ConinueFromSaved();
}

void MainMenuScreen::ClickCollection() {
    Click();
    if (CollectionScreenController* collection = collectionScreen.Get()) collection->ShowProgress();
}

void MainMenuScreen::ClickSettings() {
    Click();
    if (GlobalUIManager* ui = GlobalUIManager::Instance()) ui->ShowSettingsScreen(true, false);
}

void MainMenuScreen::ShowComingSoon(const std::string& what) {
    // Pattern and name are translated separately, then joined: untranslated, "SHOP" gives "SHOP -
    // COMING SOON".
    if (Toast* toast = comingSoon.Get()) toast->Show(texts::Format(Tr("{0} - COMING SOON"), {Tr(what)}));
}

void MainMenuScreen::ClickShop() {
    Click();
    ShowComingSoon("SHOP");
}

void MainMenuScreen::ClickGems() {
    Click();
    ShowComingSoon("GEMS");
}

void MainMenuScreen::ClickGold() {
    Click();
    ShowComingSoon("GOLD");
}

void MainMenuScreen::ShowDetails(UnitClass unitClass, int fromSlot) {
    if (DetailsScreenController* details = detailsScreen.Get()) details->Show(unitClass, fromSlot);
}

void MainMenuScreen::HideCollectionDetails() {
    // Replaces the index that a tapped platform unit stored through the same setter.
    if (MainMenuController* menu = MainMenuController::Instance()) menu->SetInterrcatedSlot(-1);
    if (DetailsScreenController* details = detailsScreen.Get()) details->ClickBack();
    if (CollectionScreenController* collection = collectionScreen.Get()) collection->Hide();
}

bool MainMenuScreen::IsClear() const {
    const auto shown = [](const engine::Component* screen) {
        // A screen under a switched-off parent counts as hidden, and so does a reference that is
        // not set.
        return screen && screen->gameObject()->activeInHierarchy();
    };
    return !shown(collectionScreen.Get()) && !shown(detailsScreen.Get());
}

}  // namespace gumbrawl
