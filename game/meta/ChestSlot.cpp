/*
 * Runs one chest slot: which state is visible, the countdown, the price and the fade of a locked
 * chest. SetState stops any countdown, so SetTimer has to come after it. From then on TickLoop
 * takes a second off and passes the rest to UpdateTimeLeft, until the time falls below zero and
 * the price becomes free. Taps are handed to ChestsController, with ClickOpen taking the gold
 * first.
 */
#include "game/meta/ChestSlot.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MetaResourcesController.h"
#include "game/core/Texts.h"
#include "game/meta/ChestsController.h"

namespace gumbrawl {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

std::string ChestSlot::FormatTimeLeft(float secondsLeft) {
    // Negative time reads as zero, and fractions are dropped: 3725.9 seconds gives 1:02:05.
    const double t = std::max(0.0, static_cast<double>(secondsLeft));
    const auto hours = static_cast<long long>(std::floor(t / 3600.0));
    const auto minutes = static_cast<int>(std::floor(std::fmod(t, 3600.0) / 60.0));
    const auto seconds = static_cast<int>(std::floor(std::fmod(t, 60.0)));
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", hours, minutes, seconds);
    return text;
}

std::string ChestSlot::FormatClosedFor(float openTimeSeconds) {
    const double minutes = std::ceil(static_cast<double>(openTimeSeconds) / 60.0);
    return TrCount("{0} MIN", static_cast<long long>(std::max(0.0, minutes)));
}

void ChestSlot::SetState(ChestSlotState state) {
    _currentState = ChestSlotState::Blank;
    StopTimer();
    Show(stateEmptyGO, false);
    Show(stateInProgressGO, false);
    Show(stateLockedGO, false);
    switch (state) {
        case ChestSlotState::Empty: Show(stateEmptyGO, true); break;
        case ChestSlotState::InProgress: Show(stateInProgressGO, true); break;
        case ChestSlotState::Locked: Show(stateLockedGO, true); break;
        case ChestSlotState::Blank: break;
    }
    _currentState = state;
}

void ChestSlot::SetTimer(float fullOpenTime) {
    // Written as a negated test so that NaN also completes the timer.
    if (!(fullOpenTime > 0.0f)) {
        SetTimerComplete();
        return;
    }
    // Only the full length is stored, as the measure for the bar. The remaining time is
    // _secondsLeft, which has to be supplied through UpdateTimeLeft.
    _openTime = fullOpenTime;
    if (timerFillable) timerFillable->gameObject()->SetActive(true);
    StopTimer();
    // Set after StopTimer, which clears it. It tells OnEnable that a routine is owed when none
    // could be started here.
    _timerRunning = true;
    // The routine belongs to this slot and stops when the menu is hidden; a
    // slot rebuilt while its panel is still being switched on starts it in
    // its own OnEnable.
    if (gameObject()->activeInHierarchy()) timerSeq = StartRoutine(TickLoop());
}

void ChestSlot::OnEnable() {
    // The count goes on from the stored _secondsLeft; time spent disabled is not taken off here.
    if (_timerRunning && timerSeq.IsDone()) timerSeq = StartRoutine(TickLoop());
    texts::OnLanguageChanged().Add(this, &ChestSlot::ShowTextsAgain);
}

void ChestSlot::OnDisable() { texts::OnLanguageChanged().Remove(this, &ChestSlot::ShowTextsAgain); }

// The price and the locked chest's time are the slot's only words.
void ChestSlot::ShowTextsAgain() {
    // A price in digits needs no translation, so only FREE is written again.
    if (_currentState == ChestSlotState::InProgress && _openCost == 0) SetCost(0);
    if (_currentState == ChestSlotState::Locked) SetLockedTextFromCurrentChest();
}

// The loop has no exit of its own. It ends when StopTimer stops the routine, which happens from
// inside the loop once UpdateTimeLeft sees a negative time.
engine::Routine ChestSlot::TickLoop() {
    while (true) {
        co_await engine::WaitForSecondsRealtime(1.0);
        _secondsLeft -= 1.0f;
        UpdateTimeLeft(_secondsLeft);
    }
}

void ChestSlot::UpdateTimeLeft(float secondsLeft) {
    _secondsLeft = secondsLeft;
    // Exactly zero still shows a full bar and 0:00:00; the next tick completes the timer.
    if (secondsLeft < 0.0f) {
        SetTimerComplete();
        return;
    }
    if (!timerFillable) return;
    // With 225 of 900 seconds left the bar is at 1 - 0.25 = 0.75. The clamp covers a remaining
    // time longer than the full one.
    const float fill = _openTime > 0.0f ? 1.0f - secondsLeft / _openTime : 1.0f;
    timerFillable->SetFill(std::clamp(fill, 0.0f, 1.0f));
    timerFillable->SetText(FormatTimeLeft(secondsLeft));
}

void ChestSlot::SetTimerComplete() {
    StopTimer();
    if (timerFillable) timerFillable->gameObject()->SetActive(false);
    SetCost(0);
}

void ChestSlot::StopTimer() {
    _timerRunning = false;
    if (timerSeq.IsValid()) StopRoutine(timerSeq);
    timerSeq = {};
}

void ChestSlot::SetCost(int newCost) {
    _openCost = newCost > 0 ? newCost : 0;
    Show(openNowCoinGO, _openCost > 0);
    if (!openNowButton) return;
    openNowButton->SetText(_openCost == 0 ? Tr("FREE") : std::to_string(_openCost));
    // A price stands right of its coin; FREE is centred on the button.
    if (engine::Text* text = openNowButton->Text())
        if (auto* rt = text->gameObject()->transformAs<engine::RectTransform>())
            rt->anchoredPosition.x = _openCost > 0 ? priceShiftBesideCoin : 0.0f;
    // This compares against the gold of this moment and is not updated when the gold changes, so
    // ClickOpen checks again.
    if (engine::Button* button = openNowButton->Button())
        button->SetInteractable(_openCost == 0 || MetaResourcesController::Gold() >= _openCost);
}

void ChestSlot::SetCostFromChest() {
    if (_currentChest) SetCost(_currentChest->openCost);
}

void ChestSlot::SetLockedTextFromCurrentChest() {
    if (!_currentChest || !closedForText) return;
    closedForText->SetText(FormatClosedFor(_currentChest->openTimeSeconds));
}

void ChestSlot::SetOpenable(bool state) {
    // An earlier undim must not finish after a newer call and make the button tappable again.
    _fade.Kill();
    engine::Image* image = chestInactiveImage.Get();
    engine::Ref<engine::Button> button = buttonLockedChest;
    if (!state && button) button->SetInteractable(false);
    // Without a picture there is no fade to wait for, so the button becomes tappable at once.
    if (!image) {
        if (state && button) button->SetInteractable(true);
        return;
    }
    auto getter = [image] { return image->color; };
    auto setter = [image](const glm::vec4& c) { image->color = c; };
    _fade = engine::TweenAlpha(image, getter, setter, state ? 1.0f : _closedAlphaMulti, _closeTransitionDuration)
                .SetUnscaled(true);
    if (state)
        _fade.OnComplete([button] {
            if (button) button->SetInteractable(true);
        });
}

void ChestSlot::ClickSetUnlocking() {
    if (ChestsController* chests = controller.Get()) chests->AskOpenChest(this);
}

void ChestSlot::ClickOpen() {
    if (_currentState != ChestSlotState::InProgress) return;
    // The button's affordability was checked when the price was set; the
    // gold may have changed since, and it never goes below zero.
    if (_openCost > 0) {
        const int gold = MetaResourcesController::Gold();
        if (gold < _openCost) {
            // Setting the same price again refreshes the button, which now turns uninteractable.
            SetCost(_openCost);
            return;
        }
        MetaResourcesController::SetGold(gold - _openCost);
    }
    if (ChestsController* chests = controller.Get()) chests->ChestOpenedFromSlot(this);
}

// The fade writes through a plain pointer to the image, so it must not outlive the slot.
void ChestSlot::OnDestroy() { _fade.Kill(); }

}  // namespace gumbrawl
