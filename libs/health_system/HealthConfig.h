#pragma once
// Plain settings record handed to HealthSystem::Initialize: the maximum
// health and how regeneration behaves. Copied by value; the component keeps
// the last one it was given (its MaxHealth is also the regeneration target).
namespace Tovik::HealthSystem {

struct HealthConfig {
    float MaxHealth = 100.0f;
    bool Regenerating = false;
    float RegenerationDelay = 0.0f;  // seconds of game time after the last hit
    float RegenerationTime = 0.0f;   // seconds from the start health to MaxHealth
};

}  // namespace Tovik::HealthSystem
