#pragma once
// The menu half of unit making: the tappable unit of a main-menu platform,
// built from UnitGenerator's menu unit template with the class model inside.
#include <string>

#include "engine/core/Transform.h"

namespace gumbrawl {

class UnitGenerator;
class UnitMenu;

class MenuUnitGenerator {
public:
    // The menu unit template under `container` with the class model template
    // `model` inside it; null (and the object gone) when it carries no UnitMenu.
    static UnitMenu* GenerateMenuUnit(const UnitGenerator& generator, engine::Transform* container,
                                      const std::string& model);
};

}  // namespace gumbrawl
