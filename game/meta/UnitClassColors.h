#pragma once
// Each unit class's own colour on its card faces and in its details: the
// portrait's backdrop and a tint over the neutral-skinned model, so a
// player tells the classes apart at a glance (the model keeps the neutral
// skin it wears off the battlefield; the tint only warms it towards the
// class colour).
#include <glm/glm.hpp>

#include "game/core/UnitEnums.h"

namespace gumbrawl {

inline glm::vec4 UnitClassColor(UnitClass unitClass) {
    switch (unitClass) {
        case UnitClass::Swords: return {0.30f, 0.56f, 1.00f, 1.0f};    // steel blue
        case UnitClass::Hooligan: return {1.00f, 0.55f, 0.20f, 1.0f};  // orange
        case UnitClass::Zombie: return {0.42f, 0.80f, 0.34f, 1.0f};    // green
        case UnitClass::Grandpa: return {0.64f, 0.42f, 0.95f, 1.0f};   // violet
        case UnitClass::Fat: return {1.00f, 0.50f, 0.74f, 1.0f};       // pink
        case UnitClass::Teenager: return {1.00f, 0.80f, 0.22f, 1.0f};  // yellow
        case UnitClass::Ninja: return {0.20f, 0.76f, 0.82f, 1.0f};     // teal
        case UnitClass::Vampire: return {0.88f, 0.24f, 0.34f, 1.0f};   // crimson
        case UnitClass::Invalid: break;
    }
    return {0.62f, 0.62f, 0.64f, 1.0f};
}

// The portrait's backdrop: the class colour, lightened.
inline glm::vec4 UnitClassBackdrop(UnitClass unitClass) {
    return glm::vec4(glm::mix(glm::vec3(UnitClassColor(unitClass)), glm::vec3(1.0f), 0.45f), 1.0f);
}
// The tint over the neutral model: white warmed towards the class colour.
inline glm::vec4 UnitClassTint(UnitClass unitClass) {
    return glm::vec4(glm::mix(glm::vec3(1.0f), glm::vec3(UnitClassColor(unitClass)), 0.45f), 1.0f);
}

}  // namespace gumbrawl
