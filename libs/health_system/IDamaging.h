#pragma once
// Something that deals damage: a melee attacker, a trap. The raw amount per
// hit goes through the damaged component's handler chain before it applies.
namespace Tovik::HealthSystem {

class IDamaging {
public:
    virtual ~IDamaging() = default;
    virtual float Damage() const = 0;
};

}  // namespace Tovik::HealthSystem
