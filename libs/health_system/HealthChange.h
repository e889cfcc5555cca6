#pragma once
// How ChangeMaxHealth treats the current health: keep the absolute value
// (clamped to the new maximum) or keep the same share of the maximum.
namespace Tovik::HealthSystem {

enum class HealthChange { KeepAbsolute = 0, KeepPercentage = 1 };

}  // namespace Tovik::HealthSystem
