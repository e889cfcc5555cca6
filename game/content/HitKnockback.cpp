#include "game/content/HitKnockback.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/round/board/UnitRenderers.h"

namespace gumbrawl {

void HitKnockback::Kick() {
    _age = 0.0f;
    _model = nullptr;  // the model may have been swapped since the last kick
}

void HitKnockback::Update() {
    if (_age < 0.0f) return;
    _age += engine::Time::deltaTime();
    const float k = std::min(_age / duration, 1.0f);
    // Out fast, back slower.
    const float back = k < 0.3f ? k / 0.3f : 1.0f - (k - 0.3f) / 0.7f;
    // The model is found once per kick, not on every frame of it.
    if (!_model)
        if (auto* hub = GetComponentInChildren<UnitRenderers>(true)) _model = hub->transform();
    if (engine::Transform* model = _model.Get()) model->SetLocalPosition({0.0f, 0.0f, -distance * back});
    if (k >= 1.0f) _age = -1.0f;
}

}  // namespace gumbrawl
