/*
 * Creates a stat label on the first level set, feeds later levels to it and moves it to the unit's
 * projected position after each frame's movement.
 */
#include "game/board/UnitsUIStatsAnchor.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "game/board/UnitGenerator.h"
#include "game/board/UnitUIStats.h"

namespace gumbrawl {

void UnitsUIStatsAnchor::SetLevel(int level) {
    if (!_uiStats) {
        CreateStats(level);
        return;
    }
    // The label counts from zero: level 3 is passed as 2.
    _uiStats->SetUnitData(level - 1);
}

void UnitsUIStatsAnchor::CreateStats(int level) {
    if (!_statsTemplate) return;
    engine::Transform* root = nullptr;
    if (auto* generator = UnitGenerator::Instance()) root = generator->unitUIRoot.Get();
    _uiStats = engine::InstantiateAs<UnitUIStats>(_statsTemplate, root);
    if (!_uiStats) return;
    // `_uiStats` is set by now, so this call takes the other branch and does not recurse.
    SetLevel(level);
    UpdatePosition();
    _uiStats->SetVisible(true);
}

void UnitsUIStatsAnchor::LateUpdate() { UpdatePosition(); }

void UnitsUIStatsAnchor::UpdatePosition() {
    auto* label = _uiStats.Get();
    if (!label) return;  // before the camera lookup, which walks the scene
    auto* camera = engine::Camera::main();
    if (!camera) return;
    const glm::vec3 s = camera->WorldToScreenPoint(transform()->position());
    label->PlaceAtScreenPoint({s.x + _uiStatsUnitOffset.x, s.y + _uiStatsUnitOffset.y, s.z});
}

void UnitsUIStatsAnchor::OnDestroy() {
    // The label is not a child of this object, so it has to be destroyed explicitly.
    if (auto* label = _uiStats.Get()) engine::Object::Destroy(label->gameObject());
}

}  // namespace gumbrawl
