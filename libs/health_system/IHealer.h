#pragma once
// Something that heals: the raw amount goes through the healed component's
// handler chain before it applies. HealthSystem itself is one (regeneration).
namespace Tovik::HealthSystem {

class IHealer {
public:
    virtual ~IHealer() = default;
    virtual float HealAmount() const = 0;
};

}  // namespace Tovik::HealthSystem
