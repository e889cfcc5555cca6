#include "game/content/HitKnockback.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/round/board/UnitRenderers.h"

namespace gumbrawl {

namespace {
engine::Transform* Model(engine::GameObject* unit) {
    auto* hub = unit->GetComponentInChildren<UnitRenderers>(true);
    return hub ? hub->transform() : nullptr;
}
}  // namespace

void HitKnockback::Kick() { _age = 0.0f; }

void HitKnockback::Update() {
    if (_age < 0.0f) return;
    _age += engine::Time::deltaTime();
    const float k = std::min(_age / duration, 1.0f);
    // Out fast, back slower.
    const float back = k < 0.3f ? k / 0.3f : 1.0f - (k - 0.3f) / 0.7f;
    if (engine::Transform* model = Model(gameObject())) model->SetLocalPosition({0.0f, 0.0f, -distance * back});
    if (k >= 1.0f) _age = -1.0f;
}

}  // namespace gumbrawl
