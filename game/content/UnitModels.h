#pragma once
// The procedural unit models (one per unit class), the wall segment and the
// mine cart, registered as templates: "UnitModel/<Class>", "WallSegment",
// "MineCart". Every unit model is a friendly blob built from primitives with
// an Animator, a "Body" renderer whose slot 0 is the recolourable skin, a
// class accessory, a weapon hand and the look hub on its root (UnitRenderers,
// AllegianceRecolorer, BlinkRenderer); the palette gives the skin materials.
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace gumbrawl {

// The class names of the catalogue, in enumeration order (Swords = 0 ... Vampire = 7).
const std::vector<std::string>& UnitModelClassNames();
// "UnitModel/<Class>".
std::string UnitModelTemplateName(const std::string& className);

// Skin materials (toon ramp): the five lineup slot colours (Blue, Purple,
// Green, Yellow, Pink by slot index), enemies red, neutrals grey. Shared.
struct UnitPalette {
    static engine::MaterialPtr SlotSkin(int slotColor);  // none for an index outside 0..4
    static engine::MaterialPtr EnemySkin();
    static engine::MaterialPtr NeutralSkin();
    // Material asset ids of the same skins ("Skin.Blue" ...), registered by
    // RegisterUnitModels; empty for a slot outside 0..4.
    static std::string SlotSkinId(int slotColor);
    static std::string EnemySkinId();
    static std::string NeutralSkinId();
};

// Material slots of the body renderer that take the skin material.
const std::vector<int>& UnitModelRecoloredSlots();

// The star level worn on a unit model (its root or any object above it), one
// more piece a star: nothing at star 1, a circlet on the head at 2, a crown
// at 3 (more points each tier), a belt at 4, a glow on the ground at 5, a gem
// in the crown at 6; in the label's tier metal (bronze 1-3, silver 4-6, gold
// 7-9, ruby 10). Replaces what an earlier level put on.
void DressForStar(engine::GameObject* unit, int zeroBasedLevel);

// Registers the model templates and the skin materials (by their ids).
void RegisterUnitModels(engine::AssetDatabase& assets);
// The catalogue names a class's model "model_<class>": registers each of those
// ids as that class's unit model (the models first, when they are not there yet).
void RegisterCatalogueModelIds(engine::AssetDatabase& assets);

}  // namespace gumbrawl
