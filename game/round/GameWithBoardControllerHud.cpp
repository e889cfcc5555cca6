// The round controller's HUD binding: the HUD's setters hooked to the round's
// events, a full refresh, the buy button's affordability and the income bar.
#include <cmath>

#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"

namespace gumbrawl {

namespace {
// Drops the fraction toward zero, so 12.9 shows as 12 and the HUD does not round money up to a
// price the player cannot pay yet.
int32_t Truncated(float value) { return static_cast<int32_t>(std::trunc(value)); }
}  // namespace

// Without a HUD nothing is hooked at all. The events report only changes, so RefreshUI pushes the
// current values once; after that the HUD's own setters, subscribed in Init, and the hooks added
// here keep it up to date.
void GameWithBoardController::InitUI() {
    GameWithBoardUI* hud = ui.Get();
    if (!hud) return;
    hud->Init();
    RefreshUI();
    OnMoneyChanged.Add(this, &GameWithBoardController::CalibrateCanAfford);
    OnMoneyChangedDelta.Add(hud, &GameWithBoardUI::ShowMoneyAddition);
    OnUnitBuyCostChanged.Add(this, &GameWithBoardController::CalibrateCanAfford);
}

void GameWithBoardController::RefreshUI() {
    GameWithBoardUI* hud = ui.Get();
    if (!hud) return;
    hud->SetBuyCost(unitBuyCost);
    hud->SetIncome(_income);
    hud->SetMoney(Truncated(_money));
    CalibrateCanAfford(0);
    hud->SetHealthPlayer(playerHealth, playerHealthMax);
    hud->SetHealthEnemy(enemyHealth, enemyHealthMax);
}

// While a HUD exists its bar is what is read back; the stored copy answers only without one.
// SetIncomeProgressValue writes both, so the copy holds the last value set.
float GameWithBoardController::IncomeProgressValue() const {
    if (GameWithBoardUI* hud = ui.Get()) return hud->IncomeProgress();
    return _incomeProgress;
}

void GameWithBoardController::SetIncomeProgressValue(float value) {
    _incomeProgress = value;
    if (GameWithBoardUI* hud = ui.Get()) hud->SetIncomeProgress(value);
}

// The int is there only to fit the change events and is ignored, which is why RefreshUI can pass
// 0. The unrounded money is compared: at a cost of 10, 9.99 keeps the button off and exactly 10
// turns it on.
void GameWithBoardController::CalibrateCanAfford(int) {
    if (GameWithBoardUI* hud = ui.Get()) hud->SetBuyInteractable(!(_money < static_cast<float>(unitBuyCost)));
}

}  // namespace gumbrawl
