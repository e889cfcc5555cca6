#pragma once
// Event records of one damage or heal application. A fresh record is made
// for every application and shared by all of its listeners, which may set
// CustomArgument; the pointers are valid for the duration of the event only.
#include <any>

#include "engine/core/Event.h"

namespace Tovik::HealthSystem {

class HealthSystem;
class IDamaging;
class IHealer;

struct DamageArgs {
    DamageArgs(IDamaging* damageCauser, HealthSystem* damaged, float damage)
        : Damage(damage), DamageCauser(damageCauser), Damaged(damaged) {}
    float Damage;  // health actually removed (negative when a handler turned the hit into a gain)
    IDamaging* DamageCauser;
    HealthSystem* Damaged;
    std::any CustomArgument;
};

struct HealArgs {
    HealArgs(IHealer* healer, HealthSystem* healed, float healAmount)
        : HealAmount(healAmount), Healer(healer), Healed(healed) {}
    float HealAmount;  // health actually added
    IHealer* Healer;
    HealthSystem* Healed;
    std::any CustomArgument;
};

// Editor-wired lists of a health component (filled by content builders).
using DamageEvent = engine::SceneEvent<DamageArgs&>;
using HealEvent = engine::SceneEvent<HealArgs&>;

}  // namespace Tovik::HealthSystem
