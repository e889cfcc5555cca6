/*
 * Checks the shipped game data and the loader that reads it. Most tests take the data as loaded,
 * through Data(), and test what balance and variety rest on: complete card levels, distinct
 * classes, steady star growth, levels that come to an end. The last test damages shipped or inline
 * JSON in one place, passes it to GameDataLoader or JsonReader and expects an AssetError that
 * names the file and the field. Many numbers below follow the shipped data, so changing that data
 * can call for a change here.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "engine/assets/JsonReader.h"
#include "game/sdk/SdkConfig.h"
#include "tests/game/support/FlowTestSupport.h"

namespace {
using namespace gumbrawl;
using nlohmann::json;
namespace fs = std::filesystem;

const GameData& Data() { return flow_test::ShippedData(); }

// Compares the files on disk with those the loader is known to read. Star tables and levels come
// from the loaded data; the other names are written out here, so a new class file has to be added
// to the list by hand. The check runs one way: a shipped file outside the set fails.
TEST(GameData, EveryShippedFileLoadsAndIsUsed) {
    const auto& assets = engine::AssetDatabase::Get();
    ASSERT_NO_THROW(Data());
    std::set<std::string> used;
    for (const auto& [id, t] : Data().starTables) used.insert("units/stars/" + id + ".json");
    for (const auto& l : Data().levels) used.insert("levels/" + l->id + ".json");
    used.insert(
        {"units/upgrade_cost.json", "levels.json", "chests/default_chest.json", "names.txt", "sdk_config.json"});
    for (const char* c : {"swords", "hooligan", "zombie", "grandpa", "fat", "teenager", "ninja", "vampire"})
        used.insert(std::string("units/classes/") + c + ".json");
    for (const auto& e : fs::recursive_directory_iterator(assets.root())) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), assets.root()).string();
        // rfind with position 0 is a starts-with test. "levels" has no slash so that it covers
        // levels.json as well as the levels folder; files outside these prefixes and names are
        // ignored.
        if (rel.rfind("units/", 0) == 0 || rel.rfind("levels", 0) == 0 || rel.rfind("chests/", 0) == 0 ||
            rel == "names.txt" || rel == "sdk_config.json") {
            EXPECT_TRUE(used.count(rel)) << rel << " is shipped but not read";
        }
    }
    const auto config = sdk::SdkConfig::Load();
    EXPECT_TRUE(config.adMediationSdkKey.empty() && config.attributionAndroidToken.empty() &&
                config.attributionIosToken.empty())
        << "the shipped configuration carries no keys";
}

TEST(GameData, CatalogueCoversEveryClassAtEveryCardLevel) {
    const UnitDatabase& db = *Data().database;
    const int maxLevel = db.CardUpgradeCostConfig().MaxLevel();
    // There is one entry per upgrade step but one more card level than steps, because level 0
    // counts too: a top level of 9 means 9 entries and 10 card levels.
    EXPECT_EQ(db.CardUpgradeCostConfig().Parts().size(), static_cast<size_t>(maxLevel));
    ASSERT_EQ(db.UnitData().size(), 8u);
    for (const auto& [cls, meta] : db.UnitData()) {
        SCOPED_TRACE(std::string(ToString(cls)));
        EXPECT_EQ(meta->Class(), cls);
        EXPECT_EQ(meta->CardLevels().size(), static_cast<size_t>(maxLevel) + 1);
        EXPECT_FALSE(meta->NameReadable().empty());
        for (size_t l = 1; l < meta->CardLevels().size(); ++l) {
            EXPECT_GE(meta->CardLevels()[l]->unitStats.healthMax, meta->CardLevels()[l - 1]->unitStats.healthMax);
            EXPECT_EQ(meta->CardLevels()[l]->unitClass, cls);
        }
    }
}

TEST(GameData, ClassesPlayDifferently) {
    const UnitDatabase& db = *Data().database;
    // Finds the class with the highest value of one stat at card level 0. The start of -1 lets a
    // stat of 0 win, and the strict comparison keeps the first class on a tie.
    auto best = [&](auto field) {
        UnitClass winner = UnitClass::Invalid;
        float top = -1;
        for (const auto& [cls, meta] : db.UnitData()) {
            const float v = static_cast<float>(field(meta->CardLevels()[0]->unitStats));
            if (v > top) top = v, winner = cls;
        }
        return winner;
    };
    EXPECT_EQ(best([](const UnitStats& s) { return s.healthMax; }), UnitClass::Fat);
    EXPECT_EQ(best([](const UnitStats& s) { return s.attackDistance; }), UnitClass::Teenager);
    EXPECT_EQ(best([](const UnitStats& s) { return s.damageSiege; }), UnitClass::Zombie);
    EXPECT_EQ(best([](const UnitStats& s) { return s.income; }), UnitClass::Grandpa);
    // Equal profiles collapse in the set, so a size of 8 proves that no two classes share all six
    // values; sharing some of them is fine.
    std::set<std::tuple<int, float, float, int, int, float>> profiles;
    for (const auto& [cls, meta] : db.UnitData()) {
        const auto& s = meta->CardLevels()[0]->unitStats;
        profiles.insert(
            {s.healthMax, s.attackDistance, s.attackSpeed, s.damageToUnits, s.damageSiege, s.movementSpeed});
        EXPECT_EQ(s.movementSpeed, std::round(s.movementSpeed)) << "scaled speeds are whole numbers";
    }
    EXPECT_EQ(profiles.size(), 8u);
    EXPECT_GE(
        std::count_if(db.UnitData().begin(), db.UnitData().end(),
                      [](const auto& e) { return e.second->CardLevels()[0]->unitStats.speedName == SpeedName::Fast; }),
        2);
}

TEST(GameData, AMergeIsWorthAboutTwoUnits) {
    for (const auto& [id, table] : Data().starTables) {
        SCOPED_TRACE(id);
        ASSERT_EQ(table->Multi().size(), 10u);
        EXPECT_FLOAT_EQ(table->Multi()[0].health, 1.0f);
        // Each star row is compared with the one before, so the allowed growth is per merge, from
        // 1.65 to 2.35 times. With health at 1.0 in the first row, the second has to lie between
        // 1.65 and 2.35.
        for (size_t k = 1; k < 10; ++k) {
            const auto& a = table->Multi()[k - 1];
            const auto& b = table->Multi()[k];
            EXPECT_NEAR(b.health / a.health, 2.0f, 0.35f);
            EXPECT_NEAR(b.damageToUnits / a.damageToUnits, 2.0f, 0.35f);
            EXPECT_NEAR(b.income / a.income, 2.0f, 0.35f);
        }
    }
}

// The levels come in a random order, so none is a tutorial and none a wall:
// each uses every lane, differs from the others, and ends its rounds with
// endless waves that escalate in star level, the last of them early enough
// that no round lasts beyond five minutes.
TEST(GameData, LevelsUseAllLanesDifferAndEscalateToAnEnd) {
    const auto& levels = Data().levels;
    ASSERT_GE(levels.size(), 12u);
    std::set<std::string> waveSets;
    for (const auto& l : levels) {
        SCOPED_TRACE(l->id);
        std::set<LaneName> lanes;
        std::string waves;
        for (const auto& w : l->enemySpawns) {
            // The waves are joined as lane:level@delay in list order. Amount and slot colour are
            // left out, so two levels that differ only in those count as sharing their waves.
            lanes.insert(w.lane);
            waves += std::to_string(int(w.lane)) + ":" + std::to_string(w.level) + "@" + std::to_string(w.delay) + " ";
        }
        EXPECT_EQ(lanes.size(), 3u);
        EXPECT_FALSE(l->setting.empty());
        waveSets.insert(waves);
        // Per lane: an endless wave of star 6 or more that first comes within 200 s.
        std::set<LaneName> finishers;
        // A negative amount marks the endless wave. The lanes go into a set, so a second finisher
        // in the same lane does not make up for a lane without one.
        for (const auto& w : l->enemySpawns)
            if (w.amount < 0 && w.level >= 6 && w.delay > 0 && w.delay <= 200 && w.slotColor != SlotColorEnum::Invalid)
                finishers.insert(w.lane);
        EXPECT_EQ(finishers.size(), 3u) << "every lane escalates to a finish";
        EXPECT_GT(l->passiveIncome, 0);
    }
    EXPECT_EQ(waveSets.size(), levels.size()) << "no two levels share their waves";
    // Lead(0) is the head start at card level 0. With a lead of 0 the enemy would already stand at
    // the lowest card level, and a loss could take nothing off.
    const int lead = Data().enemyPace.Lead(0);
    EXPECT_GE(lead, 1) << "a losing streak must be able to make the enemies weaker on a fresh profile";
    const int perStreak = Data().enemyCardLevelsPerStreak;
    EXPECT_GE(perStreak, 1) << "and each win stronger still (past the top card level too: EnemyPaceTest)";
}

TEST(GameData, ChestAndNames) {
    const ChestConfiguration& chest = *Data().defaultChest;
    // The set drops repeated classes, so the upper end of the range is held against distinct ones.
    std::set<UnitClass> pool(chest.cardTypesAvailable.begin(), chest.cardTypesAvailable.end());
    EXPECT_LE(chest.cardTypesGainedRange.y, static_cast<int>(pool.size()));
    EXPECT_LE(chest.moneyGainedRange.x, chest.moneyGainedRange.y);
    EXPECT_FALSE(chest.chestImageActive.empty());
    const auto& names = Data().opponentNames;
    EXPECT_GE(names.size(), 60u);
    EXPECT_GE(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.size() > 8; }), 3);
    // Spaces and the carriage return are trimmed, and empty lines and those starting with # are
    // skipped, which leaves two names. When nothing is left, as in the next call, the reader
    // throws instead of returning an empty list.
    EXPECT_EQ(GameDataLoader::ReadNames("  Ann \r\n\n# note\nBo\n", "n.txt"), (std::vector<std::string>{"Ann", "Bo"}));
    EXPECT_THROW(GameDataLoader::ReadNames("\n  \n# only a comment\n", "names.txt"), engine::AssetError);
}

// Returns the document by value, so a case can damage its copy without touching what the other
// cases load.
json Shipped(const std::string& name) { return engine::AssetDatabase::Get().LoadJson(name); }

struct BadData {
    const char* what;
    std::function<void()> load;
    const char* file;
    const char* field;
};

TEST(GameData, BadDataNamesTheFileAndField) {
    // ReadClass is given the data loaded before it, because a class refers to its star table by
    // name. The full shipped set is used here, so the shipped names resolve and "golden" does not.
    const auto& soFar = Data();
    const std::vector<BadData> cases = {
        {"nine star rows",
         [] {
             json j = Shipped("units/stars/standard");
             j["multiplier"].erase(0);
             GameDataLoader::ReadStarTable(j, "units/stars/standard.json", "standard");
         },
         "units/stars/standard.json", "multiplier"},
        {"card levels short",
         [&] {
             json j = Shipped("units/classes/ninja");
             // Nine card levels remain, while a top level of 9 needs ten, 0 to 9.
             j["cardLevels"].erase(0);
             GameDataLoader::ReadClass(j, "units/classes/ninja.json", soFar, 9);
         },
         "units/classes/ninja.json", "cardLevels"},
        {"unknown star table",
         [&] {
             json j = Shipped("units/classes/ninja");
             j["cardLevels"][3]["starBonus"] = "golden";
             GameDataLoader::ReadClass(j, "units/classes/ninja.json", soFar, 9);
         },
         "units/classes/ninja.json", "cardLevels[3].starBonus"},
        {"zero health",
         [&] {
             json j = Shipped("units/classes/fat");
             j["cardLevels"][0]["unitStats"]["healthMax"] = 0;
             GameDataLoader::ReadClass(j, "units/classes/fat.json", soFar, 9);
         },
         "units/classes/fat.json", "cardLevels[0].unitStats.healthMax"},
        {"a negative card level lead",
         [] {
             json j = Shipped("levels");
             j["enemyCardLevelLead"][2] = -1;
             GameDataLoader::ReadEnemyPace(j, "levels.json", 9);
         },
         "levels.json", "enemyCardLevelLead[2]"},
        {"waves that slow down past the top card level",
         [] {
             json j = Shipped("levels");
             // The scale multiplies the interval for each card level past the top, so 1.5 would
             // make the waves come later as the player gets stronger.
             j["enemyWaveDelayScalePerCardLevelPastTop"] = 1.5;
             GameDataLoader::ReadEnemyPace(j, "levels.json", 9);
         },
         "levels.json", "enemyWaveDelayScalePerCardLevelPastTop"},
        {"bad lane",
         [] {
             json j = Shipped("levels/level_03");
             j["enemySpawns"][1]["lane"] = "Top";
             GameDataLoader::ReadLevel(j, "levels/level_03.json", "level_03");
         },
         "levels/level_03.json", "enemySpawns[1].lane"},
        {"short board row",
         [] {
             json j = Shipped("levels/level_01");
             j["startingUnits"][2].erase(0);
             GameDataLoader::ReadLevel(j, "levels/level_01.json", "level_01");
         },
         "levels/level_01.json", "startingUnits[2]"},
        {"chest asks for more classes than its pool",
         [] {
             json j = Shipped("chests/default_chest");
             // Three entries but two different classes. The error has to name the range and not
             // the pool.
             j["cardTypesAvailable"] = {"Swords", "Swords", "Ninja"};
             GameDataLoader::ReadChest(j, "chests/default_chest.json");
         },
         "chests/default_chest.json", "cardTypesGainedRange"},
        {"number past a double",
         [] {
             // 1e999 is above the largest double, about 1.8e308. The first spawn's delay is valid,
             // so the reported path has to count list entries to arrive at [1].
             engine::JsonReader::Parse(R"({"enemySpawns":[{"delay":1},{"lane":"Mid","delay":1e999}]})",
                                       "levels/level_03.json");
         },
         "levels/level_03.json", "enemySpawns[1].delay"},
        {"integer past 64 bits",
         [] {
             GameDataLoader::ReadUpgradeCost(
                 engine::JsonReader::Parse(R"({"_maxLevel":1,"_parts":[1],"_gold":[99999999999999999999999]})",
                                           "units/upgrade_cost.json"),
                 "units/upgrade_cost.json");
         },
         "units/upgrade_cost.json", "_gold[0]"},
        {"syntax error",
         [] { engine::JsonReader::Parse(R"({"multiplier":[{"health":1,}]})", "units/stars/standard.json"); },
         "units/stars/standard.json", "multiplier[0].health"},
        {"nested too deep",
         [] { engine::JsonReader::Parse(std::string(100, '[') + std::string(100, ']'), "names.json"); }, "names.json",
         "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]"
         "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]"},
        {"chest gives cards from an empty pool",
         [] {
             json j = Shipped("chests/default_chest");
             j["cardTypesAvailable"] = json::array();
             GameDataLoader::ReadChest(j, "chests/default_chest.json");
         },
         "chests/default_chest.json", "cardTypesGainedRange"},
        {"chest takes gold away",
         [] {
             json j = Shipped("chests/default_chest");
             j["moneyGainedRange"]["x"] = -50;
             GameDataLoader::ReadChest(j, "chests/default_chest.json");
         },
         "chests/default_chest.json", "moneyGainedRange.x"},
        {"document not an object",
         [] { GameDataLoader::ReadChest(json::array({json::object()}), "chests/default_chest.json"); },
         "chests/default_chest.json", "(top level)"},
        {"level list empty",
         [] {
             // nlohmann::json turns a brace list of string-and-value pairs into an object, so this
             // is an object whose "levels" is an empty array.
             GameDataLoader::ReadLevelOrder(json{{"levels", json::array()}}, "levels.json");
         },
         "levels.json", "levels"},
        {"level list entry not a name",
         [] {
             // The inner list stays an array because its entries are not pairs; the 3 at position
             // 1 is the one refused.
             GameDataLoader::ReadLevelOrder(json{{"levels", {"level_01", 3}}}, "levels.json");
         },
         "levels.json", "levels[1]"},
        {"chest open time past a float",
         [] {
             json j = Shipped("chests/default_chest");
             // The value is set after parsing and fits a double but not a float, whose limit is
             // about 3.4e38, so ReadChest itself has to refuse it.
             j["openTimeSeconds"] = 1e39;
             GameDataLoader::ReadChest(j, "chests/default_chest.json");
         },
         "chests/default_chest.json", "openTimeSeconds"},
        {"upgrade table short",
         [] {
             json j = Shipped("units/upgrade_cost");
             j["_gold"].erase(0);
             GameDataLoader::ReadUpgradeCost(j, "units/upgrade_cost.json");
         },
         "units/upgrade_cost.json", "_gold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.load();
            // Reached only when load returned without throwing. Another exception type is not
            // caught here and fails the test as well, but without the checks of file and field.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

}  // namespace
