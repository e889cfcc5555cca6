#include "game/meta/MainMenuRest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/meta/DetailsScreenController.h"
#include "game/meta/MainMenuController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/MainMenuUnitSlot.h"
#include "game/meta/UnitMenu.h"
#include "game/meta/UnitModelUIRenderer.h"

namespace gumbrawl {

namespace {
// The unit idle loop passes its neutral pose (no breath, the weapon hand level)
// at every half loop.
constexpr float kNeutralEvery = 0.5f;

engine::Animator* AnimatorOf(const engine::GameObject* model) {
    return model ? model->GetComponentInChildren<engine::Animator>() : nullptr;
}
}  // namespace

bool MainMenuRest::Settled() const {
    if (!Resting()) return false;
    for (const engine::Animator* animator : Decoration())
        if (animator->speed() > 0.0f) return false;
    return true;
}

void MainMenuRest::Wake() {
    _quiet = 0.0f;
    for (const Settling& s : _settling)
        if (engine::Animator* animator = s.animator.Get()) animator->SetSpeed(1.0f);
    _settling.clear();
}

bool MainMenuRest::InputThisFrame() {
    const engine::InputState& in = engine::World::Current().input();
    const bool moved = _pointerSeen && in.mousePosition != _lastPointer;
    _lastPointer = in.mousePosition;
    _pointerSeen = true;
    return moved || in.mouseDown || in.mouseHeld || in.mouseUp || !in.touches.empty() || in.keyDown || in.back ||
           in.enter || in.backspace || !in.textInput.empty();
}

std::vector<engine::Animator*> MainMenuRest::Decoration() const {
    std::vector<engine::Animator*> out;
    if (const MainMenuController* menu = MainMenuController::Instance())
        for (const auto& slot : menu->unitSlots)
            if (const MainMenuUnitSlot* platform = slot.Get())
                if (const UnitMenu* unit = platform->CurrentModel())
                    if (engine::Animator* animator = AnimatorOf(unit->gameObject())) out.push_back(animator);
    if (const MainMenuScreen* screen = MainMenuScreen::Instance())
        if (const DetailsScreenController* details = screen->detailsScreen.Get())
            if (const UnitModelUIRenderer* preview = details->modelRenderer.Get())
                if (engine::Animator* animator = AnimatorOf(preview->Current())) out.push_back(animator);
    return out;
}

float MainMenuRest::SettleDuration(const engine::Animator& animator) {
    const engine::AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(0);
    if (!state.valid || !state.loop || !state.IsName("Idle") || animator.IsInTransition(0) || state.length <= 0.0f ||
        state.speed <= 0.0f)
        return kSettleSeconds;
    // Speed running down linearly to 0 over D covers D/2 of playing time, so
    // D is twice the time to the next neutral pose at least kShortestSettle away.
    const float loopSeconds = state.length / state.speed;
    const float phase = state.normalizedTime - std::floor(state.normalizedTime);
    float toNeutral = (std::floor(phase / kNeutralEvery) + 1.0f) * kNeutralEvery - phase;
    while (2.0f * toNeutral * loopSeconds < kShortestSettle) toNeutral += kNeutralEvery;
    return 2.0f * toNeutral * loopSeconds;
}

void MainMenuRest::Settle(float deltaSeconds) {
    for (engine::Animator* animator : Decoration()) {
        const bool known = std::any_of(_settling.begin(), _settling.end(),
                                       [animator](const Settling& s) { return s.animator.Get() == animator; });
        if (!known) _settling.push_back({engine::Ref<engine::Animator>(animator), 0.0f, SettleDuration(*animator)});
    }
    std::erase_if(_settling, [](const Settling& s) { return !s.animator; });
    for (Settling& s : _settling) {
        engine::Animator* animator = s.animator.Get();
        if (animator->speed() <= 0.0f && s.elapsed >= s.duration) continue;
        // The speed the coming frame plays at: the ramp's value halfway through
        // it, taking this frame's length for the next one's.
        const float ahead = s.elapsed + 0.5f * deltaSeconds;
        animator->SetSpeed(ahead >= s.duration ? 0.0f : 1.0f - ahead / s.duration);
        s.elapsed += deltaSeconds;
    }
}

void MainMenuRest::Update() {
    if (InputThisFrame()) {
        Wake();
        return;
    }
    _quiet += engine::Time::unscaledDeltaTime();
    // The animators play in scaled time, so their easing follows it too.
    if (Resting()) Settle(engine::Time::deltaTime());
}

}  // namespace gumbrawl
