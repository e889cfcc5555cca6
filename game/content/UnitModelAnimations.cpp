/*
 * Makes the animation clips as pose functions of a time t that runs from 0 to 1 over a clip, and
 * wires them into animator controllers for units, wall segments and mine carts. Unit clips go
 * first to the shared unit controller builder, then the two board states are added on top.
 * Controllers are built on first request and kept in function statics, so models of one kind share
 * one controller. The clips address parts by name, and the models must name their parts to match.
 */
#include "game/content/UnitModelAnimations.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <map>

#include "game/round/lanes/UnitAnimatorControllerBuilder.h"

namespace gumbrawl {

using engine::AnimationPose;
using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::MakeClip;

namespace {

constexpr float kTau = glm::two_pi<float>();

// With whole cycles the sine is 0 at both t 0 and t 1, so looping clips join without a jump.
// Callers that want a single hop per loop pass half of t and take the absolute value: 0, 1 at the
// middle, 0.
float Wave(float t, float cycles = 1.0f) { return std::sin(t * kTau * cycles); }

struct UnitClips {
    engine::AnimationClipPtr idle, walk, attack, win, recruited, holding, ready;
};

UnitClips MakeUnitClips(const std::string& name, bool heavy) {
    UnitClips c;
    c.idle = MakeClip(name + ".Idle", 1.4f, true, [](float t, AnimationPose& p) {
        // Width gives back half of what height gains: at t 0.25 the body is 1.035 tall and 0.9825
        // wide.
        const float breathe = 0.035f * Wave(t);
        p.SetScale("Body", {1.0f - breathe * 0.5f, 1.0f + breathe, 1.0f - breathe * 0.5f});
        p.SetEuler("HandR", {8.0f * Wave(t), 0, 0});
    });
    c.walk = MakeClip(name + ".Walk", heavy ? 0.8f : 0.6f, true, [heavy](float t, AnimationPose& p) {
        // The absolute value gives two bounces per loop, one for each foot, while the sideways
        // roll below uses the signed wave and swings once.
        const float step = std::abs(Wave(t));
        p.SetPosition("Body", {0, (heavy ? 0.05f : 0.09f) * step, 0});
        p.SetEuler("Body", {6.0f, 0, 7.0f * Wave(t)});
        p.SetScale("Body", {1.0f + 0.04f * (1.0f - step), 1.0f - 0.04f * (1.0f - step), 1.0f});
        p.SetEuler("HandR", {-25.0f * Wave(t), 0, 0});
        p.SetEuler("HandL", {25.0f * Wave(t), 0, 0});
    });
    // Wind up, strike at the middle of the loop (the event), recover.
    c.attack = MakeClip(name + ".Attack", heavy ? 1.0f : 0.8f, true, [heavy](float t, AnimationPose& p) {
        float swing;
        // The hand goes back to -70 degrees at t 0.4, whips through 160 degrees to +90 by t 0.5,
        // then eases to 0 at t 1, where the next loop starts. At t 0.45 it is at +10.
        if (t < 0.4f) swing = -70.0f * (t / 0.4f);
        else if (t < 0.5f) swing = -70.0f + 160.0f * ((t - 0.4f) / 0.1f);
        else swing = 90.0f * (1.0f - (t - 0.5f) / 0.5f);
        p.SetEuler("HandR", {swing, 0, 0});
        // The body leans back to -6 degrees, then snaps to +14 at t 0.5 together with the blow.
        // Heavy units take 0.6 of it, so 8.4 degrees forward.
        const float lean = t < 0.5f ? -6.0f * (t / 0.5f) : 14.0f * (1.0f - (t - 0.5f) / 0.5f);
        p.SetEuler("Body", {heavy ? lean * 0.6f : lean, 0, 0});
    });
    c.attack->AddEvent(0.5f, "AttackTrigger");
    c.win = MakeClip(name + ".Win", 0.7f, true, [](float t, AnimationPose& p) {
        const float hop = std::abs(Wave(t * 0.5f));
        p.SetPosition("Body", {0, 0.35f * hop, 0});
        p.SetEuler("HandR", {-150.0f, 0, 0});
        p.SetEuler("HandL", {-150.0f, 0, 0});
        p.SetScale("Body", {1.0f, 1.0f + 0.06f * hop, 1.0f});
    });
    c.recruited = MakeClip(name + ".Recruited", 0.5f, false, [](float t, AnimationPose& p) {
        // At t 1 the scale is back at 1 and the turn below is a full 360 degrees, so this one-shot
        // clip ends on the normal size and facing.
        const float pop = t < 0.6f ? 0.2f + t / 0.6f : 1.0f + 0.15f * std::sin((t - 0.6f) / 0.4f * glm::pi<float>());
        p.SetScale("Body", glm::vec3(pop));
        p.SetEuler("Body", {0, 360.0f * t, 0});
    });
    c.holding = MakeClip(name + ".Holding", 0.9f, true, [](float t, AnimationPose& p) {
        p.SetEuler("Body", {0, 0, 12.0f * Wave(t)});
        p.SetScale("Body", {0.95f, 1.08f, 0.95f});
        // Both hands stay raised around -60 degrees and paddle in opposite directions, between -80
        // and -40, twice per sway of the body.
        p.SetEuler("HandR", {-60.0f + 20.0f * Wave(t, 2), 0, 0});
        p.SetEuler("HandL", {-60.0f - 20.0f * Wave(t, 2), 0, 0});
    });
    c.ready = MakeClip(name + ".Ready", 0.4f, true, [](float t, AnimationPose& p) {
        const float b = std::abs(Wave(t * 0.5f));
        p.SetPosition("Body", {0, 0.12f * b, 0});
        p.SetScale("Body", {1.0f + 0.05f * (1 - b), 1.0f - 0.05f * (1 - b), 1.0f + 0.05f * (1 - b)});
    });
    return c;
}

}  // namespace

// The cache key is the class name alone, so `heavy` counts only on the first call for a class;
// later calls get the stored controller whatever they pass.
engine::AnimatorControllerPtr UnitModelController(const std::string& className, bool heavy) {
    static std::map<std::string, engine::AnimatorControllerPtr> cache;
    if (auto it = cache.find(className); it != cache.end()) return it->second;
    const UnitClips clips = MakeUnitClips(className, heavy);
    UnitAnimationClips unitClips;
    unitClips.idle = clips.idle;
    unitClips.walk = clips.walk;
    unitClips.attack = clips.attack;
    unitClips.win = clips.win;
    unitClips.recruited = clips.recruited;
    auto controller = BuildUnitAnimatorController("Unit." + className, unitClips);
    // Board poses on the base layer (board units do not walk): held by the
    // player, and ready to merge; holding wins over ready.
    controller->AddParameter("Holding", AnimatorParameterType::Bool).AddParameter("Ready", AnimatorParameterType::Bool);
    const int base = 0;
    controller->AddState(base, "Holding", clips.holding);
    controller->AddState(base, "Ready", clips.ready);
    auto& toHolding = controller->AddAnyStateTransition(base, "Holding").When(AnimatorConditionMode::If, "Holding");
    // The bool stays set for as long as the unit is held, so without this the any-state transition
    // could keep re-entering its own state and restart the clip.
    toHolding.canTransitionToSelf = false;
    toHolding.Duration(0.1f);
    auto& toReady = controller->AddAnyStateTransition(base, "Ready")
                        .When(AnimatorConditionMode::If, "Ready")
                        .When(AnimatorConditionMode::IfNot, "Holding");
    toReady.canTransitionToSelf = false;
    toReady.Duration(0.1f);
    auto& layer = controller->layer(base);
    layer.states[size_t(controller->FindState(base, "Holding"))]
        .AddTransition("Idle")
        .When(AnimatorConditionMode::IfNot, "Holding")
        .Duration(0.1f);
    layer.states[size_t(controller->FindState(base, "Ready"))]
        .AddTransition("Idle")
        .When(AnimatorConditionMode::IfNot, "Ready")
        .Duration(0.1f);
    cache[className] = controller;
    return controller;
}

engine::AnimatorControllerPtr WallSegmentController() {
    static engine::AnimatorControllerPtr shared = [] {
        auto c = std::make_shared<engine::AnimatorController>("WallSegment");
        c->AddParameter("Hit", AnimatorParameterType::Trigger).AddParameter("Destroyed", AnimatorParameterType::Bool);
        const int base = c->AddLayer("Base", 1);
        c->AddState(base, "Idle");
        auto shudder = MakeClip("WallSegment.Hit", 0.4f, false, [](float t, AnimationPose& p) {
            // Fades the shake from full strength at t 0 to nothing at t 1, so the blocks end
            // exactly at rest.
            const float fade = 1.0f - t;
            p.SetPosition("Blocks", {0.06f * fade * Wave(t, 4), 0, 0});
            p.SetEuler("Blocks", {0, 0, 3.0f * fade * Wave(t, 3)});
        });
        auto broken = MakeClip("WallSegment.Destroyed", 0.8f, false, [](float t, AnimationPose& p) {
            // Reaches 1 at about t 0.77 and then holds, so the rubble lies still for the rest of
            // the clip. The drop uses k squared to speed up as it falls.
            const float k = std::min(1.0f, t * 1.3f);
            p.SetPosition("Blocks", {0, -0.7f * k * k, 0.1f * k});
            p.SetEuler("Blocks", {18.0f * k, 0, -9.0f * k});
            p.SetScale("Blocks", {1.0f, 1.0f - 0.45f * k, 1.0f});
        });
        c->AddState(base, "Hit", shudder);
        c->AddState(base, "Destroyed", broken);
        // Indices follow the AddState calls above: 0 is Idle, 1 is Hit, 2 is Destroyed. Adding a
        // state before these shifts them.
        auto& states = c->layer(base).states;
        states[0].AddTransition("Hit").When(AnimatorConditionMode::If, "Hit");
        states[1].AddTransition("Idle").ExitTime(1.0f).Duration(0.05f);
        auto& toBroken = c->AddAnyStateTransition(base, "Destroyed").When(AnimatorConditionMode::If, "Destroyed");
        toBroken.canTransitionToSelf = false;
        toBroken.Duration(0.1f);
        // Clearing the bool raises the segment again, so a controller can be reused after a wall
        // is restored.
        states[2].AddTransition("Idle").When(AnimatorConditionMode::IfNot, "Destroyed").Duration(0.2f);
        return engine::AnimatorControllerPtr(c);
    }();
    return shared;
}

engine::AnimatorControllerPtr MineCartController() {
    static engine::AnimatorControllerPtr shared = [] {
        auto c = std::make_shared<engine::AnimatorController>("MineCart");
        c->AddParameter("ForceStart", AnimatorParameterType::Trigger)
            .AddParameter("isWorking", AnimatorParameterType::Bool);
        const int base = c->AddLayer("Base", 1);
        c->AddState(base, "Idle");
        // One trip out and back per income tick (2.5 s at playback speed 1).
        auto work = MakeClip("MineCart.Work", 2.5f, true, [](float t, AnimationPose& p) {
            // Eases from 0 to 1 at the middle and back to 0, so the cart slows at both ends of its
            // 1.2 unit run.
            const float x = 0.5f - 0.5f * std::cos(t * kTau);
            p.SetPosition("Cart", {0, 0.03f * std::abs(Wave(t, 6)), 1.2f * x});
            p.SetEuler("Cart", {0, 0, 2.0f * Wave(t, 6)});
        });
        c->AddState(base, "Work", work);
        c->AddAnyStateTransition(base, "Work").When(AnimatorConditionMode::If, "ForceStart");
        return engine::AnimatorControllerPtr(c);
    }();
    return shared;
}

}  // namespace gumbrawl
