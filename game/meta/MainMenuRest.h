#pragma once
// The main menu at rest. After kQuietSeconds without pointer or key input the
// menu's decoration settles: the platform units and the details page's preview
// model ease out of their idle loop (the animator's speed runs down to 0) and
// stop on its neutral pose, so a menu nobody touches draws no new frames. The
// first input wakes them at full speed from where they stand. A component of
// the main-menu scene beside MainMenuController; it goes with the scene.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"

namespace gumbrawl {

class MainMenuRest : public engine::Behaviour {
public:
    static constexpr float kQuietSeconds = 6.0f;    // no input this long: the menu rests
    static constexpr float kShortestSettle = 0.6f;  // seconds the easing out takes at least
    static constexpr float kSettleSeconds = 0.8f;   // the easing of a unit not in its idle loop

    // Seconds of unscaled time since the last input.
    float QuietSeconds() const { return _quiet; }
    // Quiet long enough: the decoration is settling or stands still.
    bool Resting() const { return _quiet >= kQuietSeconds; }
    // Resting, and every decoration has come to a stop.
    bool Settled() const;
    // Back to full speed at once and the quiet time starts again.
    void Wake();

protected:
    // Each frame: any input wakes the menu; past the quiet time, the
    // decoration's animators are eased out (new ones too, such as a lineup
    // re-spawned under the details page).
    void Update() override;
    void OnDisable() override { Wake(); }

private:
    struct Settling {
        engine::Ref<engine::Animator> animator;
        float elapsed = 0.0f;
        float duration = 0.0f;  // seconds from full speed to a stop
    };
    bool InputThisFrame();
    std::vector<engine::Animator*> Decoration() const;
    void Settle(float deltaSeconds);
    static float SettleDuration(const engine::Animator& animator);

    float _quiet = 0.0f;
    glm::vec2 _lastPointer{0.0f};
    bool _pointerSeen = false;
    std::vector<Settling> _settling;
};

}  // namespace gumbrawl
