#pragma once
// The lane code's three touch points with a unit model's look: painting the
// unit for its side, the skin material its splash takes its colours from, and
// the white flash on a hit. Until the models carry their look components
// (recolourer and blinker), the skin is the body renderer's first material
// and painting and flashing do nothing; only this file changes when they land.
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/flow/UnitEnums.h"

namespace gumbrawl {

class UnitBattler;

namespace lane_look {

void PaintForSide(UnitBattler& unit, AllegianceType side);
engine::MaterialPtr SkinMaterial(const UnitBattler& unit);
// Hooked to the editor-wired damage event of a lane unit's health.
void FlashOnHit(engine::GameObject* unit);

}  // namespace lane_look
}  // namespace gumbrawl
