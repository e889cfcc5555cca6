#include "game/round/board/AllegianceRecolorer.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MaterialAssets.h"
#include "engine/render/MaterialCopyStock.h"
#include "game/core/BlorbCollectionController.h"

namespace gumbrawl {

namespace {

const char* SideName(AllegianceType type) {
    switch (type) {
        case AllegianceType::PLAYER: return "PLAYER";
        case AllegianceType::NEUTRAL: return "NEUTRAL";
        case AllegianceType::ENEMY: return "ENEMY";
    }
    return "an unknown side";
}

}  // namespace

// Room made with the unit (units are built ahead of play): a side table and a
// body's few material slots, so painting a spawned unit allocates nothing.
AllegianceRecolorer::AllegianceRecolorer()
    : _materialsOverride{{AllegianceType::PLAYER, {}}, {AllegianceType::ENEMY, {}}, {AllegianceType::NEUTRAL, {}}} {
    // The table's entries are read only in override mode, which a whole
    // table assignment turns on; until then they only keep their nodes.
    _paintScratch.reserve(4);
    _ownCopies.reserve(2);
}

void AllegianceRecolorer::Initialize(engine::Renderer* renderer) {
    _renderer = renderer;
    // A paint asked for before the body was known is not lost.
    if (_renderer && SkinMaterial) PaintSlots();
}

void AllegianceRecolorer::SetColorByAllegiance(AllegianceType type, const MaterialTable& materialData) {
    _overrideGlobalMaterials = true;
    _materialsOverride = materialData;
    SetColorByAllegiance(type);
}

void AllegianceRecolorer::SetColorByClass(AllegianceType type, UnitClass unitClass) {
    _unitClass = unitClass;
    SetColorByAllegiance(type);
}

void AllegianceRecolorer::SetColorForced(const MaterialId& material) {
    _materialsOverride = {
        {AllegianceType::PLAYER, material}, {AllegianceType::ENEMY, material}, {AllegianceType::NEUTRAL, material}};
    _overrideGlobalMaterials = true;
    SetColorByAllegiance(AllegianceType::NEUTRAL);
}

AllegianceRecolorer::MaterialId AllegianceRecolorer::ChooseMaterial(AllegianceType type) const {
    if (_overrideGlobalMaterials) {
        auto it = _materialsOverride.find(type);
        if (it == _materialsOverride.end())
            throw std::out_of_range(std::string("AllegianceRecolorer on '") + gameObject()->name() +
                                    "': the material table has no entry for " + SideName(type));
        return it->second;
    }
    switch (type) {
        case AllegianceType::ENEMY: return BlorbCollectionController::EnemyColor();
        case AllegianceType::PLAYER: return BlorbCollectionController::GetPlayerMaterialForClass(_unitClass);
        default: return BlorbCollectionController::NeutralColor();
    }
}

void AllegianceRecolorer::SetColorByAllegiance(AllegianceType type) {
    const MaterialId id = ChooseMaterial(type);
    SkinMaterial = engine::FindMaterial(id);
    if (!SkinMaterial) {
        engine::LogWarning("AllegianceRecolorer on '{}': no material '{}' for {}; the body keeps its colours",
                           gameObject()->name(), id, SideName(type));
        return;
    }
    PaintSlots();
}

void AllegianceRecolorer::PaintSlots() {
    if (!_renderer) return;
    // The other slots stay as they are (shared materials stay shared and keep
    // drawing in one batch with every other unit).
    _paintScratch = _renderer->drawMaterials();
    for (int index : _recoloredMaterials)
        if (index >= 0 && size_t(index) < _paintScratch.size()) _paintScratch[size_t(index)] = SkinMaterial;
    _renderer->CopyMaterials(_paintScratch);
    _paintScratch.clear();  // holds no material alive; keeps its room
    _ownCopies.clear();     // the painted slots hold the shared skin again
}

bool AllegianceRecolorer::OwnsMaterial(const engine::Material* material) const {
    for (const auto& own : _ownCopies)
        if (own.get() == material) return true;
    return false;
}

std::vector<engine::MaterialPtr> AllegianceRecolorer::GetRecoloredMaterials() {
    std::vector<engine::MaterialPtr> out;
    AppendRecoloredMaterials(out);
    return out;
}

void AllegianceRecolorer::AppendRecoloredMaterials(std::vector<engine::MaterialPtr>& out, const std::string& keyword) {
    if (!_renderer) return;
    std::vector<engine::MaterialPtr>& materials = _paintScratch;
    materials = _renderer->drawMaterials();
    bool copied = false;
    for (int index : _recoloredMaterials) {
        if (index < 0 || size_t(index) >= materials.size()) continue;
        engine::MaterialPtr& slot = materials[size_t(index)];
        if (slot && !OwnsMaterial(slot.get())) {
            engine::MaterialPtr copy;
            if (auto* stock = engine::World::Current().FindService<engine::MaterialCopyStock>())
                copy = stock->Take(*slot, keyword);
            if (!copy) {
                copy = engine::Material::Instance(*slot);
                if (!keyword.empty()) copy->EnableKeyword(keyword);
            }
            slot = std::move(copy);
            _ownCopies.push_back(slot);
            copied = true;
        }
        out.push_back(slot);
    }
    if (copied) _renderer->CopyMaterials(materials);
    materials.clear();
}

}  // namespace gumbrawl
