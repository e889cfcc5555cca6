/*
 * Reads a unit's skin from the first material of its body renderer. The painting and flashing
 * entry points accept their calls and leave the unit unchanged.
 */
#include "game/lanes/LaneUnitLook.h"

#include "engine/render/MeshRenderer.h"
#include "game/lanes/UnitBattler.h"

namespace gumbrawl::lane_look {

namespace {

engine::MeshRenderer* Body(const UnitBattler& unit) {
    return unit.GetComponentInChildren<engine::MeshRenderer>(true);
}

}  // namespace

void PaintForSide(UnitBattler& unit, AllegianceType side) {
    (void)unit;
    (void)side;
}

engine::MaterialPtr SkinMaterial(const UnitBattler& unit) {
    engine::MeshRenderer* body = Body(unit);
    if (!body) return nullptr;
    const auto& mats = body->drawMaterials();
    // Null covers both a unit with no renderer and a renderer with no materials, so callers must
    // check for it.
    return mats.empty() ? nullptr : mats.front();
}

void FlashOnHit(engine::GameObject* unit) { (void)unit; }

}  // namespace gumbrawl::lane_look
