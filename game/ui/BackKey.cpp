/*
 * Maps one back press to at most one interface action. Update polls the frame's input and
 * PressBack walks a fixed priority: screens that block the key, an open settings screen, the main
 * menu's panels, and last opening the settings. The first match returns, so the order of the tests
 * decides what counts as on top.
 */
#include "game/ui/BackKey.h"

#include "engine/core/World.h"
#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/meta/ChestOpenScreen.h"
#include "game/meta/ChestsController.h"
#include "game/meta/CollectionScreenController.h"
#include "game/meta/DetailsScreenController.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/IOScreen.h"
#include "game/ui/MainMenuScreen.h"
#include "game/ui/PlayerProfileCustomisation.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIHideable.h"

namespace gumbrawl {
namespace {

// Null counts as not shown, and so does an active object under an inactive parent.
bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
bool Shown(const engine::Component* c) { return c && Shown(c->gameObject()); }

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick(false);
}

// The main menu's panels, topmost first; true when one was closed.
bool CloseMenuPanel() {
    if (ChestsController* chests = ChestsController::Instance())
        if (ChestOpenScreen* opening = chests->openScreen.Get(); Shown(opening)) {
            // The opening screen gets a tap instead of being switched off, so its own click
            // handling decides what happens next. The press counts as used either way.
            opening->Click();
            return true;
        }
    MainMenuScreen* menu = MainMenuScreen::Instance();
    if (!menu) return false;
    if (PlayerProfileCustomisation* profile = menu->profileCustomisation.Get(); Shown(profile)) {
        Click();
        profile->gameObject()->SetActive(false);
        return true;
    }
    if (DetailsScreenController* details = menu->detailsScreen.Get(); Shown(details)) {
        details->ClickBack();
        return true;
    }
    if (CollectionScreenController* collection = menu->collectionScreen.Get(); Shown(collection)) {
        Click();
        collection->ClickBack();
        return true;
    }
    return false;
}

}  // namespace

bool BackKey::PressBack() {
    GlobalUIManager* ui = GlobalUIManager::Instance();
    GamestateController* state = GamestateController::Instance();
    if (!ui || !state) return false;
    if (Shown(ui->loadingScreen.Get())) return false;
    // The search blocks the key only while its hideable panel is active, so each link of the chain
    // may be absent without blocking anything.
    if (LevelManager* levels = LevelManager::Instance())
        if (IOScreen* search = levels->IOScreen.Get())
            if (const UIHideable* panel = search->myHidable.Get(); panel && Shown(panel)) return false;
    if (Shown(ui->settingsScreenMenu.Get()) || Shown(ui->settingsScreenBoard.Get())) {
        Click();
        ui->ShowSettingsScreen(false, true);
        return true;
    }
    const GameSceneState current = state->CurrentGameSceneState();
    if (current == GameSceneState::Invalid) return false;
    // Menu panels are looked at only in the main menu. With none open the press falls through and
    // opens the settings.
    if (current == GameSceneState::MainMenu && CloseMenuPanel()) return true;
    Click();
    ui->ShowSettingsScreen(true, false);
    return true;
}

void BackKey::Update() {
    if (engine::World::Current().input().back) PressBack();
}

}  // namespace gumbrawl
