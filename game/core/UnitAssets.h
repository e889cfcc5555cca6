#pragma once
// The catalogue's read-only data: star tables, unit definitions per card
// level, per-class metadata, the upgrade cost table and the database that
// ties them together. Loaded once by GameDataLoader; shared, never changed.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GlobalConsts.h"
#include "game/core/UnitStats.h"

namespace gumbrawl {

struct StarBonus {
    std::string id;  // asset id of the table
    std::vector<StatsMultiplier> multiplier = std::vector<StatsMultiplier>(GlobalConsts::unitMaxStar);
    const std::vector<StatsMultiplier>& Multi() const { return multiplier; }
    // Row for a star level, clamped to 1..rows (0 and below use row 0).
    const StatsMultiplier& ForStar(int starLevel) const;
};

struct UnitData {
    std::string unitName;
    UnitClass unitClass = UnitClass::Invalid;
    UnitStats unitStats;
    std::shared_ptr<const StarBonus> starBonus;

    const std::string& UnitName() const { return unitName; }
    UnitClass GetUnitClass() const { return unitClass; }
    UnitStats GetUnitStats() const { return unitStats; }
    const StarBonus& GetStarBonus() const { return *starBonus; }
    // unitStats scaled by the lane star table at starLevel (clamped to 1..10).
    UnitStats StatsAtStar(int starLevel) const { return unitStats * starBonus->ForStar(starLevel); }
};

struct UnitMetadata {
    UnitClass unitClass = UnitClass::Invalid;  // "class" in the data
    UnitLaneBehaviourType behaviourType = UnitLaneBehaviourType::Melee;
    std::vector<std::shared_ptr<const UnitData>> cardLevels;
    std::shared_ptr<const StarBonus> starMulti;
    std::string icon;   // image asset id
    std::string model;  // unit body template id
    std::string nameReadable;
    std::string description;

    UnitClass Class() const { return unitClass; }
    UnitLaneBehaviourType BehaviourType() const { return behaviourType; }
    const std::vector<std::shared_ptr<const UnitData>>& CardLevels() const { return cardLevels; }
    const StarBonus& StarMulti() const { return *starMulti; }
    const std::string& Icon() const { return icon; }
    const std::string& Model() const { return model; }
    const std::string& NameReadable() const { return nameReadable; }
    const std::string& Description() const { return description; }
    // The card level's unit, or null when level is not an index of CardLevels.
    const UnitData* CardLevelOrNull(int level) const;
};

struct ConfigCardUpgradeCost {
    std::vector<int32_t> _parts;
    std::vector<int32_t> _gold;
    int32_t _maxLevel = 0;
    const std::vector<int32_t>& Parts() const { return _parts; }
    const std::vector<int32_t>& Gold() const { return _gold; }
    int32_t MaxLevel() const { return _maxLevel; }
};

struct UnitDatabase {
    std::map<UnitClass, std::shared_ptr<const UnitMetadata>> _data;
    std::shared_ptr<const ConfigCardUpgradeCost> _cardUpgradeCost;
    const std::map<UnitClass, std::shared_ptr<const UnitMetadata>>& UnitData() const { return _data; }
    const ConfigCardUpgradeCost& CardUpgradeCostConfig() const { return *_cardUpgradeCost; }
    const UnitMetadata* Find(UnitClass c) const;
};

// One starting unit of a level layout: which lineup slot's class, at which star.
struct UnitGenerationData {
    SlotColorEnum slotColor = SlotColorEnum::Invalid;
    int32_t starLevel = 0;
    bool operator==(const UnitGenerationData&) const = default;
};

}  // namespace gumbrawl
