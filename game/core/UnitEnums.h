#pragma once
// The catalogue's enumerations: unit classes, sides, lineup slot colours,
// speed names and lane behaviour kinds. Values are the integers the save and
// the data files use; the name tables serve the authored JSON.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gumbrawl {

enum class UnitClass : int32_t {
    Invalid = -1,
    Swords = 0,
    Hooligan = 1,
    Zombie = 2,
    Grandpa = 3,
    Fat = 4,
    Teenager = 5,
    Ninja = 6,
    Vampire = 7
};
enum class AllegianceType : int32_t { PLAYER = 0, NEUTRAL = 1, ENEMY = 2 };
enum class SlotColorEnum : int32_t { Blue = 0, Purple = 1, Green = 2, Yellow = 3, Pink = 4, Invalid = -1 };
enum class SpeedName : int32_t { Slow = 0, Med = 1, Fast = 2 };
enum class UnitLaneBehaviourType : int32_t { Invalid = -1, Undefined = 0, Melee = 1 };

inline constexpr int kUnitClassCount = 8;  // Swords..Vampire

inline constexpr std::array<std::string_view, kUnitClassCount> kUnitClassNames = {
    "Swords", "Hooligan", "Zombie", "Grandpa", "Fat", "Teenager", "Ninja", "Vampire"};

// True for Swords..Vampire (not Invalid, nothing out of range).
constexpr bool IsKnownUnitClass(int64_t value) { return value >= 0 && value < kUnitClassCount; }
constexpr bool IsKnownUnitClass(UnitClass c) { return IsKnownUnitClass(static_cast<int64_t>(c)); }
std::string_view ToString(UnitClass c);
std::optional<UnitClass> UnitClassFromName(std::string_view name);

// PLAYER <-> ENEMY; NEUTRAL and anything else give NEUTRAL.
AllegianceType GetOppositeAllegiance(AllegianceType allegiance);

}  // namespace gumbrawl
