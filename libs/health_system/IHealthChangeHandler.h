#pragma once
// A link of a HealthSystem's handler chain (armour, shields, buffs). Handlers
// run in ascending Priority; each gets the amount the previous one returned
// and returns what goes on (it may lower, raise, zero or negate it).
namespace Tovik::HealthSystem {

class HealthSystem;
class IDamaging;
class IHealer;

class IHealthChangeHandler {
public:
    virtual ~IHealthChangeHandler() = default;
    virtual int Priority() const = 0;
    virtual float PreprocessDamage(IDamaging* damageCauser, HealthSystem* damaged, float currentDamageAmt) = 0;
    virtual float PreprocessHeal(IHealer* healer, HealthSystem* healed, float currentHealAmt) = 0;
};

}  // namespace Tovik::HealthSystem
