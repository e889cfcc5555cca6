#pragma once
// The round HUD: buy button with the price, money, income and its progress
// bar, both health bars, the floating money-gain label, the victory and
// defeat screens and the container of the units' stat labels; and its
// feedback: the income figure pulses when it grows, a lost chunk of a health
// bar flashes, "+N income" floats from the mine, the enemy's bar stays up
// through the finish, the end screens name the level and say what happened
// (the chest won and the slot it lands in, or that the slots are full; how
// far the enemy's wall came down in a defeat). Mirrors the
// round controller through its events and sends button presses back to it,
// to the level manager and to the scene-state switch. A scene singleton of
// the boot scene; the content builder wires every field.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GlobalConsts.h"
#include "game/core/MonoPseudoSingleton.h"
#include "game/round/HudEffects.h"
#include "game/round/MoneyGainCrutch.h"
#include "game/ui/ButtonTextInside.h"
#include "game/ui/FillableTextInside.h"
#include "game/ui/UITextInside.h"

namespace gumbrawl {

class GameWithBoardController;
class UIHideable;

class GameWithBoardUI : public MonoPseudoSingleton<GameWithBoardUI> {
public:
    engine::Ref<GameWithBoardController> controller;
    engine::Ref<ButtonTextInside> buyButton;
    engine::Ref<UITextInside> moneyField;
    engine::Ref<UITextInside> incomeField;
    engine::Ref<FillableTextInside> incomeProgress;
    engine::Ref<MoneyGainCrutch> moneyGainText;
    engine::Ref<FillableTextInside> playerHealth;
    engine::Ref<FillableTextInside> enemyHealth;
    engine::Ref<engine::RectTransform> unitUIRoot;
    engine::Ref<engine::GameObject> defeatScreen;
    engine::Ref<engine::GameObject> victoryScreen;
    engine::Ref<UIHideable> basicUIHidable;
    // Feedback (optional).
    engine::Ref<TextPulse> incomePulse;
    engine::Ref<BarChunkFlash> playerHealthChunk;
    engine::Ref<BarChunkFlash> enemyHealthChunk;
    engine::Ref<UIHideable> enemyBarHidable;  // the enemy's bar, apart from the main panel
    engine::Ref<engine::Text> victoryLevelText;
    engine::Ref<engine::Text> defeatLevelText;
    engine::Ref<engine::Text> defeatEnemyLeftText;
    engine::Ref<engine::Text> victoryLineText;
    engine::Ref<FillableTextInside> defeatEnemyWall;    // the enemy's health as the defeat left it
    engine::Ref<engine::Behaviour> victoryChestFlight;  // enabled when the victory shows

    engine::RectTransform* UnitUIRoot() const { return unitUIRoot.Get(); }
    float IncomeProgress() const;
    void SetIncomeProgress(float value);

    // Subscribes the setters to the controller's change events (called by
    // the controller's start-up); DeInit removes them again.
    void Init();
    void DeInit();

    // The main panel and every stat label under unitUIRoot; floating labels
    // go with a hide. The enemy's bar hides only when forced (or by an end
    // screen), so it stays in view through the round's finish.
    void Show(bool state, bool forced);
    // "+income" rising from a world point (the mine) and the income pulsing.
    void ShowIncomeGain(glm::vec3 worldPoint, int income);

    void SetBuyCost(int value);
    void SetIncome(int value);
    void SetMoney(int value);
    // Label "current/max", bar current / max (empty for a maximum of 0).
    void SetHealthPlayer(int currentHealth, int maxHealth);
    void SetHealthEnemy(int currentHealth, int maxHealth);
    void SetBuyInteractable(bool state);
    // "+value" floating up for a gain; nothing for 0 or a loss.
    void ShowMoneyAddition(int value);
    // Both close the settings screen first. The victory reads the chest
    // slots before the round adds the chest won: the first empty one is
    // where it lands.
    void ShowVictory(bool state);
    void ShowDefeat(bool state);
    // The chest slots as the last victory found them, and the slot its chest
    // goes to (-1: all four were full, the chest is not kept).
    const std::array<bool, GlobalConsts::slotsPlayerChests>& VictorySlotsHeld() const { return _victorySlotsHeld; }
    int VictoryChestSlot() const { return _victoryChestSlot; }

    // The end screens' lines for what happened.
    static std::string VictoryLine(bool chestKept);                      // in English: shown through the string table
    static std::string DefeatLine(int enemyHealth, int enemyHealthMax);  // in the chosen language

    // Button handlers.
    void ClickBuy();
    void ClickRestart();
    void ClickNextLevel();
    void ClickMenu();
    void ClickSettings();

protected:
    void SingletonOnDestroy() override;  // DeInit

private:
    static void SetHealth(FillableTextInside* bar, BarChunkFlash* chunk, int currentHealth, int maxHealth);
    void RemoveFloatingLabels();
    void HideEnemyBar();
    int _lastIncome = -1;
    bool _subscribed = false;
    std::array<bool, GlobalConsts::slotsPlayerChests> _victorySlotsHeld{};
    int _victoryChestSlot = -1;
};

}  // namespace gumbrawl
