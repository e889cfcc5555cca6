/*
 * Builds a menu unit in two layers, the menu template under the container and the class model as a
 * child of that, and returns the UnitMenu found on the outer object.
 */
#include "game/meta/MenuUnitGenerator.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "game/meta/UnitMenu.h"
#include "game/round/board/UnitGenerator.h"

namespace gumbrawl {

UnitMenu* MenuUnitGenerator::GenerateMenuUnit(const UnitGenerator& generator, engine::Transform* container,
                                              const std::string& model) {
    engine::GameObject* unit = engine::Instantiate(generator._menuUnitBillet, container);
    if (!unit) return nullptr;
    // A missing model template costs only the body: the unit is still returned, with a warning.
    if (engine::TemplateRef body = engine::AssetDatabase::Get().FindTemplate(model))
        engine::Instantiate(body, unit->transform());
    else engine::LogWarning("Menu unit: no model template '{}'", model);
    UnitMenu* menuUnit = unit->GetComponent<UnitMenu>();
    if (!menuUnit) {
        // Nobody could reach or remove it: it goes at once, with a report.
        engine::LogError("Menu unit template '{}' carries no UnitMenu", unit->name());
        // The pointer is null in this branch, so the return below tells the caller that no unit
        // was made.
        engine::Object::Destroy(unit);
    }
    return menuUnit;
}

}  // namespace gumbrawl
