#pragma once
// One of the four chest slots under the lineup: shows its state's root
// (empty, locked with its unlock time, or unlocking with a timer bar and the
// open-now price), counts an unlocking chest down once a second of real time
// and fades a locked chest in and out while another one unlocks. Created by
// the menu content; ChestsController drives it.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ChestConfiguration.h"
#include "game/meta/ChestSlotState.h"
#include "game/ui/ButtonTextInside.h"
#include "game/ui/FillableTextInside.h"

namespace gumbrawl {

class ChestsController;

class ChestSlot : public engine::Behaviour {
public:
    // Early opening costs this much whatever the chest and the time left.
    static constexpr int kOpenNowCost = 300;

    engine::Ref<ChestsController> controller;
    engine::Ref<engine::GameObject> stateEmptyGO;
    engine::Ref<engine::GameObject> stateInProgressGO;
    engine::Ref<engine::GameObject> stateLockedGO;
    engine::Ref<FillableTextInside> timerFillable;
    engine::Ref<ButtonTextInside> openNowButton;
    engine::Ref<engine::GameObject> openNowCoinGO;  // the coin beside a price; hidden when free
    float priceShiftBesideCoin = 0.0f;              // canvas units the price moves right while the coin shows
    engine::Ref<engine::Button> buttonLockedChest;
    engine::Ref<engine::Image> chestInactiveImage;
    engine::Ref<engine::Text> closedForText;
    engine::Ref<engine::Image> chestImage;  // the unlocking chest's picture; content only

    float _closedAlphaMulti = 0.4f;
    float _closeTransitionDuration = 1.0f;

    ChestSlotState CurrentState() const { return _currentState; }
    const std::optional<ChestConfiguration>& CurrentChest() const { return _currentChest; }
    int OpenCost() const { return _openCost; }
    float SecondsLeft() const { return _secondsLeft; }

    // Blanks the slot (stops the timer, hides every root), then shows `state`.
    void SetState(ChestSlotState state);
    void SetChest(std::optional<ChestConfiguration> chest) { _currentChest = std::move(chest); }
    // Starts the once-a-second countdown of a chest taking `fullOpenTime`
    // seconds; 0 or less completes the timer at once.
    void SetTimer(float fullOpenTime);
    // Below 0 completes the timer; otherwise fills the bar and shows h:mm:ss.
    void UpdateTimeLeft(float secondsLeft);
    // 0 or less reads "FREE"; the button is interactable when the gold covers it.
    void SetCost(int newCost);
    void SetCostFromChest();
    // "<minutes> MIN" of the chest's unlock time, rounded up.
    void SetLockedTextFromCurrentChest();
    // false: not tappable at once and dims over the transition; true: undims
    // and becomes tappable when the fade has finished.
    void SetOpenable(bool state);

    // Button handlers.
    void ClickSetUnlocking();
    void ClickOpen();

    // The timer text for a number of seconds left: 900 -> "0:15:00".
    static std::string FormatTimeLeft(float secondsLeft);
    // The locked text for an unlock time: 90 -> "2 MIN".
    static std::string FormatClosedFor(float openTimeSeconds);

protected:
    // Step 1 or an activation: a countdown set while the slot was being
    // switched on starts here.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetTimerComplete();
    void ShowTextsAgain();
    void StopTimer();
    engine::Routine TickLoop();

    ChestSlotState _currentState = ChestSlotState::Empty;
    std::optional<ChestConfiguration> _currentChest;
    int _openCost = 0;
    float _secondsLeft = 0;
    float _openTime = 0;
    engine::RoutineHandle timerSeq;
    bool _timerRunning = false;  // a countdown is due, whether or not its routine runs yet
    engine::Tween _fade;
};

}  // namespace gumbrawl
