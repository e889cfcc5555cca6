/*
 * Runs two independent animations from age counters, where a negative age means idle. Update
 * advances each running age, turns it into a share from 0 to 1 and feeds it to a curve: the drop
 * writes the model's local height, the pop writes the visual's scale. Pop leaves a flag behind
 * that Start reads to skip the drop.
 */
#include "game/round/board/MergeVisualJuice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace gumbrawl {

namespace {

// Height share left at t in 0..1: a fall, then two shrinking bounces.
float BounceHeight(float t) {
    // The pieces join at height zero. With t at 0.25 the fall leaves 0.75, at 0.66 the first
    // bounce peaks at 0.16 and at 0.91 the second at 0.04.
    if (t < 0.5f) {
        const float f = t / 0.5f;
        return 1.0f - f * f;
    }
    if (t < 0.82f) {
        const float f = (t - 0.5f) / 0.32f;
        return 0.16f * 4.0f * f * (1.0f - f);
    }
    const float f = (t - 0.82f) / 0.18f;
    return 0.04f * 4.0f * f * (1.0f - f);
}

// Scale at t in 0..1: up fast, then settle with a small overshoot.
float PunchScale(float t, float peak) {
    // Both parts equal the peak at t = 0.3. With a peak of 1.45 the scale dips to 0.85 near t =
    // 0.77, then returns to 1.
    if (t < 0.3f) return 1.0f + (peak - 1.0f) * std::sin(t / 0.3f * 1.5707963f);
    const float f = (t - 0.3f) / 0.7f;
    return 1.0f + (peak - 1.0f) * std::cos(f * 4.712389f) * (1.0f - f);
}

engine::Transform* Model(engine::Transform* visual) { return visual->childCount() > 0 ? visual->GetChild(0) : nullptr; }

}  // namespace

void MergeVisualJuice::Pop() {
    _popRequested = true;
    _popAge = 0.0f;
    // Ends a running drop; the model is grounded below because Update will no longer bring it
    // down.
    _dropAge = -1.0f;
    if (engine::Transform* model = Model(transform())) {
        glm::vec3 p = model->localPosition();
        model->SetLocalPosition({p.x, 0.0f, p.z});
    }
}

void MergeVisualJuice::DropIn() {
    _dropAge = 0.0f;
    if (engine::Transform* model = Model(transform())) {
        glm::vec3 p = model->localPosition();
        model->SetLocalPosition({p.x, dropHeight, p.z});
    }
}

void MergeVisualJuice::Start() {
    if (!_popRequested) DropIn();
}

void MergeVisualJuice::Update() {
    const float dt = engine::Time::deltaTime();
    if (_dropAge >= 0.0f) {
        _dropAge += dt;
        const float t = std::min(_dropAge / dropTime, 1.0f);
        if (engine::Transform* model = Model(transform())) {
            glm::vec3 p = model->localPosition();
            model->SetLocalPosition({p.x, dropHeight * BounceHeight(t), p.z});
        }
        if (t >= 1.0f) _dropAge = -1.0f;
    }
    if (_popAge >= 0.0f) {
        _popAge += dt;
        const float t = std::min(_popAge / popTime, 1.0f);
        transform()->SetLocalScale(glm::vec3(t >= 1.0f ? 1.0f : PunchScale(t, popScale)));
        if (t >= 1.0f) _popAge = -1.0f;
    }
}

}  // namespace gumbrawl
