#include "game/round/board/UnitsUIStatsAnchor.h"

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/board/UnitUIStats.h"

namespace gumbrawl {

glm::vec3 UnitsUIStatsAnchor::AnchorPoint() const {
    return transform()->position() + glm::vec3(0.0f, _uiStatsWorldHeight, 0.0f);
}

void UnitsUIStatsAnchor::SetLevel(int level) {
    if (!_uiStats) {
        CreateStats(level);
        return;
    }
    // Levels are one-based here and zero-based in the label, so level 1 is stored as 0.
    _uiStats->SetUnitData(level - 1);
    _onLevelShown.Invoke(level);
}

void UnitsUIStatsAnchor::CreateStats(int level) {
    if (!_statsTemplate) return;
    engine::Transform* root = nullptr;
    if (auto* generator = UnitGenerator::Instance()) root = generator->unitUIRoot.Get();
    _uiStats = engine::InstantiateAs<UnitUIStats>(_statsTemplate, root);
    // Without this return, SetLevel would find no label and call CreateStats again without end.
    if (!_uiStats) return;
    SetLevel(level);
    UpdatePosition();
    // UpdatePosition touches visibility only when the answer changes, so a new label needs its
    // starting state set here.
    _uiStats->SetVisible(!_occluded);
}

void UnitsUIStatsAnchor::LateUpdate() {
    // Where the label stands and whether a wall hides it only show in a drawn
    // frame (the headless game draws none); the first drawn one tests again.
    if (!engine::World::Current().FrameDrawn()) {
        _occlusionTested = false;
        return;
    }
    UpdatePosition();
}

void UnitsUIStatsAnchor::UpdatePosition() {
    auto* label = _uiStats.Get();
    if (!label) return;  // before the camera lookup, which walks the scene
    auto* camera = engine::Camera::main();
    if (!camera) return;
    const glm::vec3 anchor = AnchorPoint();
    const glm::vec3 s = camera->WorldToScreenPoint(anchor);
    label->PlaceAtScreenPoint({s.x + _uiStatsUnitOffset.x, s.y + _uiStatsUnitOffset.y, s.z});
    bool occluded = false;
    if (_occluderMask != 0) {
        const glm::vec3 eye = camera->transform()->position();
        // A unit standing in a fight under a still camera keeps its answer; the
        // ray is cast again once either end moved, and every few frames anyway.
        const glm::vec3 da = anchor - _testedAnchor, de = eye - _testedEye;
        // Movement is measured from the last tested ends, not the last frame, so slow drift adds
        // up until it forces a new ray. At rest, eight frames reuse the answer and the ninth
        // casts.
        const bool still = _occlusionTested && glm::dot(da, da) < kRetestDistanceSqr &&
                           glm::dot(de, de) < kRetestDistanceSqr && _framesSinceTest < kRetestFrames;
        if (still) {
            occluded = _occluded;
            ++_framesSinceTest;
        } else {
            const float distance = glm::length(anchor - eye);
            engine::RaycastHit hit;
            // The distance check avoids dividing by zero when the camera is at the anchor.
            // Limiting the ray to that distance ignores walls behind the head.
            occluded =
                distance > 0.0f && engine::Physics::Raycast({eye, (anchor - eye) / distance}, hit, distance,
                                                            _occluderMask, engine::QueryTriggerInteraction::Collide);
            _testedAnchor = anchor;
            _testedEye = eye;
            _occlusionTested = true;
            _framesSinceTest = 0;
        }
    }
    if (occluded != _occluded) {
        _occluded = occluded;
        label->SetVisible(!occluded);
    }
}

// The label is not a child of the unit, so it has to be destroyed explicitly.
void UnitsUIStatsAnchor::OnDestroy() {
    if (auto* label = _uiStats.Get()) engine::Object::Destroy(label->gameObject());
}

}  // namespace gumbrawl
