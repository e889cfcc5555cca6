#pragma once
// Reads and validates the authored game data in assets/ (star tables, the
// upgrade cost table, the eight classes with their card levels, the levels,
// the default chest, the opponent names) into shared read-only objects.
// Every problem throws an engine::AssetError naming the file and the field.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "game/core/ChestConfiguration.h"
#include "game/core/EnemyPace.h"
#include "game/core/LevelData.h"
#include "game/core/UnitAssets.h"

namespace gumbrawl {

struct GameData {
    std::map<std::string, std::shared_ptr<const StarBonus>> starTables;
    std::shared_ptr<const UnitDatabase> database;
    std::vector<std::shared_ptr<const LevelData>> levels;  // in play-list order
    // How far the enemies stand above the player's card levels at streak 0 and what
    // passes the top card level (levels.json "enemyCardLevelLead", one entry per
    // player card level, or the single "enemyCardLevelOffset"; past the top card level
    // "enemyWaveDelayScalePerCardLevelPastTop").
    EnemyPace enemyPace;
    // Card levels each step of the streak moves the enemies (levels.json, optional).
    int32_t enemyCardLevelsPerStreak = 1;
    std::shared_ptr<const ChestConfiguration> defaultChest;
    std::vector<std::string> opponentNames;
};

class GameDataLoader {
public:
    static GameData LoadAll(const engine::AssetDatabase& assets);
    // Registers each piece as a typed asset: "unit_database", "default_chest",
    // every level by its id, every star table as "stars/<id>".
    static void Register(const GameData& data, engine::AssetDatabase& assets);

    static std::shared_ptr<const StarBonus> ReadStarTable(const nlohmann::json& json, const std::string& file,
                                                          std::string id);
    static std::shared_ptr<const ConfigCardUpgradeCost> ReadUpgradeCost(const nlohmann::json& json,
                                                                        const std::string& file);
    static std::shared_ptr<const UnitMetadata> ReadClass(const nlohmann::json& json, const std::string& file,
                                                         const GameData& soFar, int32_t maxLevel);
    static std::shared_ptr<const LevelData> ReadLevel(const nlohmann::json& json, const std::string& file,
                                                      std::string id);
    static std::shared_ptr<const ChestConfiguration> ReadChest(const nlohmann::json& json, const std::string& file);
    // The enemy's pace against the player's card levels (levels.json's enemy fields).
    static EnemyPace ReadEnemyPace(const nlohmann::json& json, const std::string& file, int32_t maxCardLevel);
    // The level ids of levels.json in play-list order (at least one).
    static std::vector<std::string> ReadLevelOrder(const nlohmann::json& json, const std::string& file);
    // Non-empty trimmed lines; '#' starts a comment line.
    static std::vector<std::string> ReadNames(const std::string& text, const std::string& file);
};

}  // namespace gumbrawl
