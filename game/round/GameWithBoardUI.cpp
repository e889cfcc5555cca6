/*
 * Shows the round's state on screen and passes button presses on. Init subscribes the setters to
 * the controller's change events and DeInit takes them off again, with _subscribed keeping the two
 * paired. Values then flow from the controller through the setters into widgets, and a widget that
 * is not set is skipped. The end screens are filled when they open, from the save's chest slots or
 * the controller's health figures. Clicks go the other way, to the controller, the level manager,
 * the settings screen or the game state.
 */
#include "game/round/GameWithBoardUI.h"

#include <fmt/core.h>

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "game/core/MetaResourcesController.h"
#include "game/core/Texts.h"
#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/round/GameWithBoardController.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/SoundManager.h"
#include "game/ui/UIHideable.h"

namespace gumbrawl {

namespace {

void PlayClickSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick(true);
}

void CloseSettings() {
    if (GlobalUIManager* ui = GlobalUIManager::Instance()) ui->ShowSettingsScreen(false, false);
}

void SetActive(engine::GameObject* go, bool state) {
    if (go) go->SetActive(state);
}

}  // namespace

// Does nothing without a controller or when already subscribed, so a repeated call does not make
// each setter run twice per change. Current values are not fetched here; the controller's
// RefreshUI pushes them.
void GameWithBoardUI::Init() {
    GameWithBoardController* c = controller.Get();
    if (!c || _subscribed) return;
    c->OnMoneyChanged.Add(this, &GameWithBoardUI::SetMoney);
    c->OnIncomeChanged.Add(this, &GameWithBoardUI::SetIncome);
    c->OnUnitBuyCostChanged.Add(this, &GameWithBoardUI::SetBuyCost);
    c->OnPlayerHealthChanged.Add(this, &GameWithBoardUI::SetHealthPlayer);
    c->OnEnemyHealthChanged.Add(this, &GameWithBoardUI::SetHealthEnemy);
    _subscribed = true;
}

// Each Remove mirrors an Add in Init, so a setter added there needs its line here too.
void GameWithBoardUI::DeInit() {
    GameWithBoardController* c = controller.Get();
    if (!c || !_subscribed) return;
    c->OnMoneyChanged.Remove(this, &GameWithBoardUI::SetMoney);
    c->OnIncomeChanged.Remove(this, &GameWithBoardUI::SetIncome);
    c->OnUnitBuyCostChanged.Remove(this, &GameWithBoardUI::SetBuyCost);
    c->OnPlayerHealthChanged.Remove(this, &GameWithBoardUI::SetHealthPlayer);
    c->OnEnemyHealthChanged.Remove(this, &GameWithBoardUI::SetHealthEnemy);
    _subscribed = false;
}

// Init handed this object to the controller's events, so the setters are taken off before the HUD
// is gone.
void GameWithBoardUI::SingletonOnDestroy() { DeInit(); }

// The enemy bar follows a show of either kind but only a forced hide. GameEnd calls Show(false,
// false), which leaves it in view during the slow-down until ShowVictory or ShowDefeat removes it
// through HideEnemyBar.
void GameWithBoardUI::Show(bool state, bool forced) {
    if (UIHideable* panel = basicUIHidable.Get()) panel->Show(state, forced).Forget();
    if (UIHideable* bar = enemyBarHidable.Get(); bar && (state || forced)) bar->Show(state, forced).Forget();
    if (engine::RectTransform* root = unitUIRoot.Get())
        for (UIHideable* label : root->gameObject()->GetComponentsInChildren<UIHideable>(true))
            label->Show(state, forced).Forget();
    if (!state) RemoveFloatingLabels();
}

// Run on each hide, so that a gain label still in flight is not left floating over a screen whose
// panel has gone.
void GameWithBoardUI::RemoveFloatingLabels() {
    if (MoneyGainCrutch* gain = moneyGainText.Get()) gain->Show(false);
    if (engine::RectTransform* root = unitUIRoot.Get())
        for (FloatingText* label : root->gameObject()->GetComponentsInChildren<FloatingText>(true)) {
            label->gameObject()->SetActive(false);  // gone this frame; destroyed at its end
            engine::Object::Destroy(label->gameObject());
        }
}

void GameWithBoardUI::HideEnemyBar() {
    if (UIHideable* bar = enemyBarHidable.Get()) bar->Show(false, true).Forget();
}

void GameWithBoardUI::ShowIncomeGain(glm::vec3 worldPoint, int income) {
    if (income <= 0) return;
    FloatingText::Spawn(unitUIRoot.Get(), worldPoint, fmt::format("+{} income", income), {0.55f, 1.0f, 0.5f, 1.0f},
                        46.0f);
    if (TextPulse* pulse = incomePulse.Get()) pulse->Pulse();
}

float GameWithBoardUI::IncomeProgress() const {
    const FillableTextInside* bar = incomeProgress.Get();
    return bar ? bar->FillAmount() : 0.0f;
}

void GameWithBoardUI::SetIncomeProgress(float value) {
    if (FillableTextInside* bar = incomeProgress.Get()) bar->SetFill(value);
}

void GameWithBoardUI::SetBuyCost(int value) {
    if (ButtonTextInside* b = buyButton.Get()) b->SetText(std::to_string(value));
}

// Pulses only on growth: 5 to 8 pulses, while 8 to 5 or a refresh with the same 8 does not.
// _lastIncome starts at -1, so the first value shown does not pulse either.
void GameWithBoardUI::SetIncome(int value) {
    if (UITextInside* t = incomeField.Get()) t->SetText(std::to_string(value));
    if (TextPulse* pulse = incomePulse.Get(); pulse && _lastIncome >= 0 && value > _lastIncome) pulse->Pulse();
    _lastIncome = value;
}

void GameWithBoardUI::SetMoney(int value) {
    if (UITextInside* t = moneyField.Get()) t->SetText(std::to_string(value));
}

// Shared by both walls and the defeat screen. At 50 of 200 the label reads "50/200" and the bar
// fills to 0.25. Without a bar the chunk does not flash either, since the old fill is read from
// the bar.
void GameWithBoardUI::SetHealth(FillableTextInside* bar, BarChunkFlash* chunk, int currentHealth, int maxHealth) {
    if (!bar) return;
    bar->SetText(std::to_string(currentHealth) + "/" + std::to_string(maxHealth));
    // Has to be read before SetFill overwrites it: a drop from 0.4 to 0.25 flashes the part
    // between the two, while healing or an unchanged value flashes nothing.
    const float before = bar->FillAmount();
    // A maximum of 0 would divide by zero: such a side has nothing left to show.
    const float now = maxHealth != 0 ? static_cast<float>(static_cast<double>(currentHealth) / maxHealth) : 0.0f;
    bar->SetFill(now);
    if (chunk && now < before) chunk->Flash(before, now);  // a hit: the part just lost flashes
}

void GameWithBoardUI::SetHealthPlayer(int currentHealth, int maxHealth) {
    SetHealth(playerHealth.Get(), playerHealthChunk.Get(), currentHealth, maxHealth);
}

void GameWithBoardUI::SetHealthEnemy(int currentHealth, int maxHealth) {
    SetHealth(enemyHealth.Get(), enemyHealthChunk.Get(), currentHealth, maxHealth);
}

void GameWithBoardUI::SetBuyInteractable(bool state) {
    if (ButtonTextInside* b = buyButton.Get())
        if (engine::Button* button = b->Button()) button->SetInteractable(state);
}

void GameWithBoardUI::ShowMoneyAddition(int value) {
    if (value <= 0) return;
    if (MoneyGainCrutch* label = moneyGainText.Get()) label->Show(value);
}

namespace {

// Counted from 1 for display. 0 means there is no level to name, and the end screens then leave
// their level text untouched.
int LevelNumber() {
    LevelManager* levels = LevelManager::Instance();
    return levels && levels->CurrentLevel() ? levels->CurrentLevelInt() + 1 : 0;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

std::string GameWithBoardUI::VictoryLine(bool chestKept) {
    return chestKept ? "The enemy wall has fallen. A chest is yours!" : "Your chest slots are full: open one!";
}

std::string GameWithBoardUI::DefeatLine(int enemyHealth, int enemyHealthMax) {
    // The inner max keeps the upper bound from falling below 0, as std::clamp needs its bounds in
    // order. Health below 0 counts as 0 and health above the maximum as full.
    const int left = std::clamp(enemyHealth, 0, std::max(enemyHealthMax, 0));
    const std::string l = std::to_string(left), max = std::to_string(enemyHealthMax);
    // Goes before the quarter test, which a maximum of 0 would also pass (0 * 4 <= 0).
    if (enemyHealthMax <= 0 || left >= enemyHealthMax) return Tr("The enemy wall was never hit. Send units in!");
    // True at a quarter or less: with a maximum of 100, 25 left gives the "So close!" line and 26
    // the other. Multiplying avoids the rounding of an integer division.
    if (left * 4 <= enemyHealthMax)
        return texts::Format(Tr("So close! The enemy had {0} of {1} health left"), {l, max});
    return texts::Format(Tr("The enemy had {0} of {1} health left. Keep merging!"), {l, max});
}

// The slots are read only when the screen opens; closing it leaves the last result in place for
// VictorySlotsHeld and VictoryChestSlot.
void GameWithBoardUI::ShowVictory(bool state) {
    CloseSettings();
    if (state) {
        HideEnemyBar();
        if (const int level = LevelNumber(); level > 0)
            SetText(victoryLevelText.Get(), texts::Format(Tr("LEVEL {0}"), {std::to_string(level)}));
        const auto& chests = MetaResourcesController::Save().chests;
        // Reset on each victory so an earlier round's slot does not carry over. The loop records
        // which slots are held and keeps the first empty one: held, empty, held, empty gives 1. If
        // it finds none, -1 stays and selects the line about full slots.
        _victoryChestSlot = -1;
        for (size_t i = 0; i < chests.size() && i < _victorySlotsHeld.size(); ++i) {
            _victorySlotsHeld[i] = chests[i].has_value();
            if (!_victorySlotsHeld[i] && _victoryChestSlot < 0) _victoryChestSlot = static_cast<int>(i);
        }
        SetText(victoryLineText.Get(), Tr(VictoryLine(_victoryChestSlot >= 0)));
    }
    SetActive(victoryScreen.Get(), state);
    // Switched on last, once the slot results are set and the screen is active.
    if (engine::Behaviour* flight = victoryChestFlight.Get()) flight->SetEnabled(state);
}

void GameWithBoardUI::ShowDefeat(bool state) {
    CloseSettings();
    if (state) {
        HideEnemyBar();
        if (const int level = LevelNumber(); level > 0)
            SetText(defeatLevelText.Get(), texts::Format(Tr("LEVEL {0}"), {std::to_string(level)}));
        // The figures are read when the screen opens, after the slow-down. They still match the
        // moment of defeat, because GameEnd has blocked further wall damage.
        if (GameWithBoardController* c = controller.Get()) {
            SetText(defeatEnemyLeftText.Get(), DefeatLine(c->EnemyHealth(), c->EnemyHealthMax()));
            // No chunk is passed, so this bar just takes its value without a flash.
            SetHealth(defeatEnemyWall.Get(), nullptr, std::max(c->EnemyHealth(), 0), c->EnemyHealthMax());
        }
    }
    SetActive(defeatScreen.Get(), state);
}

// The click sounds whether or not the purchase goes through.
void GameWithBoardUI::ClickBuy() {
    if (GameWithBoardController* c = controller.Get()) c->TryBuyRandomUnit();
    PlayClickSound();
}

// Takes the same route as ClickNextLevel; the level manager decides which level comes next, and
// only the screen being closed differs.
void GameWithBoardUI::ClickRestart() {
    SetActive(defeatScreen.Get(), false);
    PlayClickSound();
    if (LevelManager* levels = LevelManager::Instance()) levels->NextLevelFromSequence();
}

void GameWithBoardUI::ClickNextLevel() {
    SetActive(victoryScreen.Get(), false);
    PlayClickSound();
    if (LevelManager* levels = LevelManager::Instance()) levels->NextLevelFromSequence();
}

// The end of a round leaves the time scale at 0, so it goes back to 1 first, or the menu would
// start in frozen time. Both screens are switched off because either may be the open one.
void GameWithBoardUI::ClickMenu() {
    engine::Time::SetTimeScale(1.0f);
    SetActive(defeatScreen.Get(), false);
    SetActive(victoryScreen.Get(), false);
    if (GamestateController* states = GamestateController::Instance()) states->GoToMainMenu();
}

void GameWithBoardUI::ClickSettings() {
    if (GlobalUIManager* ui = GlobalUIManager::Instance()) ui->ShowSettingsScreen(true, false);
}

}  // namespace gumbrawl
