/*
 * Applies hits and heals to one object's health, passing the amount through the handler chain,
 * clamping the result and handing one record to the wired, component and global listeners in that
 * order. Initialize must come first, since a component starts out dead and ignores both. A
 * survived hit restarts Regenerate if the config asks for it; that routine feeds Heal with this
 * component as the healer, so regeneration meets the same handlers and events as other heals.
 */
#include "libs/health_system/HealthSystem.h"

#include <algorithm>

#include "engine/core/Awaitables.h"
#include "engine/core/Time.h"
#include "engine/reflection/Reflection.h"

namespace Tovik::HealthSystem {

namespace {
float ClampHealth(float value, float maxHealth) { return std::max(0.0f, std::min(value, maxHealth)); }
}  // namespace

void HealthSystem::Initialize(const HealthConfig& config) {
    _config = config;
    _maxHealth = std::max(0.0f, config.MaxHealth);
    _health = _maxHealth;
    _isAlive = true;
}

void HealthSystem::Initialize(const HealthConfig& config, engine::Component* owner) {
    SetOwner(owner);
    Initialize(config);
}

void HealthSystem::TakeDamage(IDamaging* damageCauser, std::any customArgument) {
    if (!damageCauser || !_isAlive || !_canBeDamaged) return;

    float processed = damageCauser->Damage();
    // Copy: a handler may add or remove handlers while the chain runs.
    const auto chain = _healthHandlers;
    // Each link gets the previous result: 20 through one that halves and one that takes off 4
    // leaves 6. A link removed during the chain still runs for this hit, while a destroyed scene
    // object is skipped.
    for (const auto& entry : chain)
        if (!entry.Missing()) processed = entry.handler->PreprocessDamage(damageCauser, this, processed);

    const float before = _health;
    if (!_god) _health = ClampHealth(before - processed, _maxHealth);

    // The record holds the health really lost: a hit of 50 on 30 health reports 30, a processed
    // amount of -10 on 50 of 100 reports -10, and god mode reports 0.
    DamageArgs args(damageCauser, this, before - _health);
    args.CustomArgument = std::move(customArgument);
    // Whether this hit kills is decided here, once: a listener below may strike
    // again, and only the hit that kills announces the death.
    const bool survives = _god || before - processed > 0.0f;
    _isAlive = survives;

    _onDamage.Invoke(args);
    OnDamageApplied.Invoke(args);
    OnDamageAppliedGlobal.Invoke(args);

    if (survives) {
        // A listener may have killed the object with a nested hit, so _isAlive is read again
        // before regeneration starts.
        if (_isAlive && _config.Regenerating) RestartRegeneration();
        return;
    }
    _onDeath.Invoke(args);
    OnDeath.Invoke(args);
}

void HealthSystem::Heal(IHealer* healer, std::any customArgument) {
    if (!_isAlive || !healer) return;

    float processed = healer->HealAmount();
    const auto chain = _healthHandlers;
    for (const auto& entry : chain)
        if (!entry.Missing()) processed = entry.handler->PreprocessHeal(healer, this, processed);

    const float before = _health;
    if (!_god) _health = ClampHealth(before + processed, _maxHealth);

    HealArgs args(healer, this, _health - before);
    args.CustomArgument = std::move(customArgument);
    _onHeal.Invoke(args);
    OnHealed.Invoke(args);
    OnHealAppliedGlobal.Invoke(args);
}

void HealthSystem::ChangeMaxHealth(float newMaxHealth, HealthChange changeType) {
    // Taken before the overwrite, as the share needs it: 50 of 100 with a new maximum of 200
    // becomes 100, or stays 50 with KeepAbsolute.
    const float oldMax = _maxHealth;
    _maxHealth = std::max(0.0f, newMaxHealth);
    // With no old maximum there is no share to keep: the health stays as it is.
    if (changeType == HealthChange::KeepPercentage && oldMax != 0.0f)
        _health = ClampHealth(_health / oldMax * _maxHealth, _maxHealth);
    else _health = ClampHealth(_health, _maxHealth);
    OnMaxHealthChanged.Invoke(this);
}

void HealthSystem::AddHandler(IHealthChangeHandler* handler) {
    if (!handler) return;
    HandlerEntry entry;
    entry.handler = handler;
    // Only handlers that are engine objects can be seen to vanish; another kind must be removed
    // before it is destroyed.
    if (auto* object = dynamic_cast<engine::Object*>(handler)) {
        entry.life = object;
        entry.isObject = true;
    }
    _healthHandlers.push_back(std::move(entry));
    std::stable_sort(_healthHandlers.begin(), _healthHandlers.end(), [](const HandlerEntry& x, const HandlerEntry& y) {
        // A missing handler must not be called, so it sorts as priority 0.
        const int px = x.Missing() ? 0 : x.handler->Priority();
        const int py = y.Missing() ? 0 : y.handler->Priority();
        return px < py;
    });
}

void HealthSystem::RemoveHandler(IHealthChangeHandler* handler) {
    if (!handler) return;
    auto it = std::find_if(_healthHandlers.begin(), _healthHandlers.end(),
                           [handler](const HandlerEntry& e) { return e.handler == handler; });
    if (it != _healthHandlers.end()) _healthHandlers.erase(it);
}

std::vector<IHealthChangeHandler*> HealthSystem::HealthHandlers() const {
    std::vector<IHealthChangeHandler*> out;
    out.reserve(_healthHandlers.size());
    for (const auto& e : _healthHandlers) out.push_back(e.Missing() ? nullptr : e.handler);
    return out;
}

void HealthSystem::RestartRegeneration() {
    if (_regenerateRoutine.IsValid()) StopRoutine(_regenerateRoutine);
    _regenerateRoutine = StartRoutine(Regenerate());
}

engine::Routine HealthSystem::Regenerate() {
    co_await engine::WaitForSeconds(_config.RegenerationDelay);
    // Read after the delay, so heals received while waiting count.
    const float startHealth = _health;
    float t = 0.0f;
    while (true) {
        const float k = std::clamp(t, 0.0f, 1.0f);
        // Heal adds to the current health, so just the gap to the line is offered: start 40,
        // maximum 100, k 0.5 and health 69 give 70 - 69 = 1.
        _healAmount = startHealth + (_config.MaxHealth - startHealth) * k - _health;
        Heal(this, {});
        co_await engine::NextFrame{};
        // No regeneration time: the whole way is done on the first step.
        if (_config.RegenerationTime <= 0.0f) break;
        t += engine::Time::deltaTime() / _config.RegenerationTime;
        if (t > 1.0f) break;
    }
}

}  // namespace Tovik::HealthSystem

namespace Tovik::HealthSystem {
namespace {

// The developer inspector's view: health and maximum (changed only by hits and heals).
void DescribeHealthSystem(HealthSystem& h, engine::FieldList& out) {
    out.Float("health", [&h] { return h.Health(); }).Float("maxHealth", [&h] { return h.MaxHealth(); });
}
REFLECT_COMPONENT(HealthSystem, DescribeHealthSystem);

}  // namespace
}  // namespace Tovik::HealthSystem
