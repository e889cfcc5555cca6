#include "game/round/GameWithBoardUI.h"

#include <string>

#include "engine/core/Time.h"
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

void GameWithBoardUI::SingletonOnDestroy() { DeInit(); }

void GameWithBoardUI::Show(bool state, bool forced) {
    if (UIHideable* panel = basicUIHidable.Get()) panel->Show(state, forced).Forget();
    if (engine::RectTransform* root = unitUIRoot.Get())
        for (UIHideable* label : root->gameObject()->GetComponentsInChildren<UIHideable>(true))
            label->Show(state, forced).Forget();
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

void GameWithBoardUI::SetIncome(int value) {
    if (UITextInside* t = incomeField.Get()) t->SetText(std::to_string(value));
}

void GameWithBoardUI::SetMoney(int value) {
    if (UITextInside* t = moneyField.Get()) t->SetText(std::to_string(value));
}

void GameWithBoardUI::SetHealth(FillableTextInside* bar, int currentHealth, int maxHealth) {
    if (!bar) return;
    bar->SetText(std::to_string(currentHealth) + "/" + std::to_string(maxHealth));
    // A maximum of 0 would divide by zero: such a side has nothing left to show.
    bar->SetFill(maxHealth != 0 ? static_cast<float>(static_cast<double>(currentHealth) / maxHealth) : 0.0f);
}

void GameWithBoardUI::SetHealthPlayer(int currentHealth, int maxHealth) {
    SetHealth(playerHealth.Get(), currentHealth, maxHealth);
}

void GameWithBoardUI::SetHealthEnemy(int currentHealth, int maxHealth) {
    SetHealth(enemyHealth.Get(), currentHealth, maxHealth);
}

void GameWithBoardUI::SetBuyInteractable(bool state) {
    if (ButtonTextInside* b = buyButton.Get())
        if (engine::Button* button = b->Button()) button->SetInteractable(state);
}

void GameWithBoardUI::ShowMoneyAddition(int value) {
    if (value <= 0) return;
    if (MoneyGainCrutch* label = moneyGainText.Get()) label->Show(value);
}

void GameWithBoardUI::ShowVictory(bool state) {
    CloseSettings();
    SetActive(victoryScreen.Get(), state);
}

void GameWithBoardUI::ShowDefeat(bool state) {
    CloseSettings();
    SetActive(defeatScreen.Get(), state);
}

void GameWithBoardUI::ClickBuy() {
    if (GameWithBoardController* c = controller.Get()) c->TryBuyRandomUnit();
    PlayClickSound();
}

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
