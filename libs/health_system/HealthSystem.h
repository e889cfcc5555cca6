#pragma once
// Health of one scene object: current and maximum health, hits and heals
// passed through a priority-ordered handler chain, change events, death
// declared once, god mode, and regeneration after a delay (game time).
// Added to any object by its builder; Initialize makes it alive.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "libs/health_system/DamageArgs.h"
#include "libs/health_system/HealthChange.h"
#include "libs/health_system/HealthConfig.h"
#include "libs/health_system/IDamaging.h"
#include "libs/health_system/IHealer.h"
#include "libs/health_system/IHealthChangeHandler.h"

namespace Tovik::HealthSystem {

// Marker shown by the inspector; no run-time role.
struct InspectorHealthBar {};

class HealthSystem : public engine::Behaviour, public IHealer {
public:
    // Every damage / heal application on any health component of the process.
    static inline engine::Event<DamageArgs&> OnDamageAppliedGlobal;
    static inline engine::Event<HealArgs&> OnHealAppliedGlobal;

    engine::Event<HealthSystem*> OnMaxHealthChanged;
    engine::Event<DamageArgs&> OnDamageApplied;  // after each accepted hit
    engine::Event<HealArgs&> OnHealed;           // after each accepted heal
    engine::Event<DamageArgs&> OnDeath;          // once, on the hit that kills

    // Editor-wired counterparts, raised before the code listeners.
    DamageEvent& onDamage() { return _onDamage; }
    HealEvent& onHeal() { return _onHeal; }
    DamageEvent& onDeath() { return _onDeath; }

    // Stores the config, sets MaxHealth and Health to config.MaxHealth and makes
    // the component alive (revives a dead one). Fires no event; leaves god mode,
    // CanBeDamaged, the handlers and a running regeneration as they are.
    void Initialize(const HealthConfig& config);
    void Initialize(const HealthConfig& config, engine::Component* owner);

    // One hit of the causer's Damage after the handler chain. Ignored without a
    // causer, when dead or when CanBeDamaged is off.
    void TakeDamage(IDamaging* damageCauser, std::any customArgument = {});
    // One heal of the healer's HealAmount after the handler chain. Never kills.
    void Heal(IHealer* healer, std::any customArgument = {});
    // A new maximum; the current health is kept absolute or as a share of the
    // old maximum (an old maximum of 0 keeps it, clamped). A negative maximum is
    // taken as 0.
    void ChangeMaxHealth(float newMaxHealth, HealthChange changeType);

    // Handlers run in ascending Priority (equal priorities: order of adding).
    void AddHandler(IHealthChangeHandler* handler);
    void RemoveHandler(IHealthChangeHandler* handler);
    std::vector<IHealthChangeHandler*> HealthHandlers() const;

    float Health() const { return _health; }
    float MaxHealth() const { return _maxHealth; }
    bool God() const { return _god; }
    void SetGod(bool value) { _god = value; }
    bool IsAlive() const { return _isAlive; }
    bool CanBeDamaged() const { return _canBeDamaged; }
    void SetCanBeDamaged(bool value) { _canBeDamaged = value; }
    engine::Component* Owner() const { return _owner.Get(); }
    void SetOwner(engine::Component* owner) { _owner = owner; }
    const HealthConfig& Config() const { return _config; }
    bool IsRegenerating() const { return _regenerateRoutine.IsValid() && !_regenerateRoutine.IsDone(); }

    // IHealer: what regeneration offers on its current step.
    float HealAmount() const override { return _healAmount; }

private:
    struct HandlerEntry {
        IHealthChangeHandler* handler = nullptr;
        engine::Ref<engine::Object> life;  // set when the handler is a scene object
        bool isObject = false;
        bool Missing() const { return !handler || (isObject && !life); }
    };
    void RestartRegeneration();
    engine::Routine Regenerate();

    InspectorHealthBar _inspectorHealthBar;
    bool _god = false;
    DamageEvent _onDamage;
    HealEvent _onHeal;
    DamageEvent _onDeath;
    float _maxHealth = 100.0f;
    engine::RoutineHandle _regenerateRoutine;
    HealthConfig _config;
    float _health = 0.0f;
    std::vector<HandlerEntry> _healthHandlers;
    engine::Ref<engine::Component> _owner;
    bool _isAlive = false;
    bool _canBeDamaged = true;
    float _healAmount = 0.0f;
};

}  // namespace Tovik::HealthSystem
