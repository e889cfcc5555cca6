#pragma once
// Paints chosen material slots of a unit's body with one skin material that
// shows whose unit it is: the player's class colour, the enemy or neutral
// colour, or a table of per-side materials that overrides the global ones.
// A component on the unit model; the model's UnitRenderers hands it the body.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/UnitEnums.h"

namespace gumbrawl {

class AllegianceRecolorer : public engine::Behaviour {
public:
    AllegianceRecolorer();
    using MaterialId = std::string;  // id of a registered material asset
    using MaterialTable = std::map<AllegianceType, MaterialId>;

    UnitClass _unitClass = UnitClass::Invalid;  // whose player colour is used
    std::vector<int> _recoloredMaterials;       // body slots that take the skin
    bool _overrideGlobalMaterials = false;
    MaterialTable _materialsOverride;
    // The material last painted (none before the first paint, or when the
    // chosen id names no registered material).
    engine::MaterialPtr SkinMaterial;

    // Takes the body to paint (and paints it when a skin was already chosen).
    void Initialize(engine::Renderer* renderer);
    engine::Renderer* Renderer() const { return _renderer.Get(); }

    // Switches to the given per-side table, then paints for `type`.
    void SetColorByAllegiance(AllegianceType type, const MaterialTable& materialData);
    // Paints for `type`: the override table's material in override mode, else
    // the collection's enemy, player-class or neutral colour. A side missing
    // from the override table throws std::out_of_range.
    void SetColorByAllegiance(AllegianceType type);
    void SetColorByClass(AllegianceType type, UnitClass unitClass);
    // Every side shows `material` from now on (menus, previews).
    void SetColorForced(const MaterialId& material);
    // The body's materials at the recoloured slots that exist, in slot-list
    // order. They are this body's own copies (made here on first request), so
    // effects such as the merge highlight never reach other units.
    std::vector<engine::MaterialPtr> GetRecoloredMaterials();
    // The same, appended to `out`; copies made here have `keyword` enabled
    // (unless empty) and come from the world's MaterialCopyStock when one waits.
    void AppendRecoloredMaterials(std::vector<engine::MaterialPtr>& out, const std::string& keyword = {});

private:
    MaterialId ChooseMaterial(AllegianceType type) const;
    void PaintSlots();
    bool OwnsMaterial(const engine::Material* material) const;

    engine::Ref<engine::Renderer> _renderer;
    std::vector<engine::MaterialPtr> _ownCopies;     // instances made by GetRecoloredMaterials
    std::vector<engine::MaterialPtr> _paintScratch;  // the body's list being repainted
};

}  // namespace gumbrawl
