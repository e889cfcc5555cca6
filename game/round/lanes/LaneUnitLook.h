#pragma once
// The lane code's touch points with a unit model's look: painting the unit
// for its side (the shared board/lane colouring seam), the skin material its
// splash takes its colours from (slot 0 of the model's "Body" renderer, which
// the recolourer paints), and the white flash on a hit (the model's blinker).
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/core/UnitEnums.h"

namespace gumbrawl {

class UnitBattler;

namespace lane_look {

void PaintForSide(UnitBattler& unit, AllegianceType side);
engine::MaterialPtr SkinMaterial(const UnitBattler& unit);
// Hooked to the editor-wired damage event of a lane unit's health: flashes
// the model's BlinkRenderer (given one on the body at the first hit if the
// model has none).
void FlashOnHit(engine::GameObject* unit);

}  // namespace lane_look
}  // namespace gumbrawl
