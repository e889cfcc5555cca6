/*
 * Reaches into a unit's model to paint it, read its skin and flash it. The skin lookup and the
 * flash share one way of finding the body, so both settle on the same renderer when the model
 * brings no recolourer or blinker of its own.
 */
#include "game/round/lanes/LaneUnitLook.h"

#include "engine/render/Renderer.h"
#include "game/round/board/AllegianceRecolorer.h"
#include "game/round/board/BlinkRenderer.h"
#include "game/round/board/UnitColoring.h"
#include "game/round/lanes/UnitBattler.h"

namespace gumbrawl::lane_look {

namespace {

// The model's body: the renderer on a "Body" object, else the first renderer.
engine::Renderer* Body(const engine::GameObject* unit) {
    for (engine::Renderer* r : unit->GetComponentsInChildren<engine::Renderer>(true))
        if (r->gameObject()->name() == "Body") return r;
    return unit->GetComponentInChildren<engine::Renderer>(true);
}

}  // namespace

void PaintForSide(UnitBattler& unit, AllegianceType side) {
    ColorUnitByAllegiance(unit.gameObject(), unit.UnitData(), side);
}

engine::MaterialPtr SkinMaterial(const UnitBattler& unit) {
    // The recolourer's material is preferred when it has one; otherwise the first material the
    // body draws with is used, or null if there is none.
    if (auto* recolorer = unit.gameObject()->GetComponentInChildren<AllegianceRecolorer>(true))
        if (recolorer->SkinMaterial) return recolorer->SkinMaterial;
    engine::Renderer* body = Body(unit.gameObject());
    if (!body) return nullptr;
    const auto& mats = body->drawMaterials();
    return mats.empty() ? nullptr : mats.front();
}

void FlashOnHit(engine::GameObject* unit) {
    if (!unit) return;
    BlinkRenderer* blinker = unit->GetComponentInChildren<BlinkRenderer>(true);
    if (!blinker) {
        engine::Renderer* body = Body(unit);
        if (!body) return;
        // The added blinker is found by the search above on the next hit, so it is added and
        // initialised once per model.
        blinker = body->gameObject()->AddComponent<BlinkRenderer>();
        blinker->Initialize(body);
    }
    blinker->Blink();
}

}  // namespace gumbrawl::lane_look
