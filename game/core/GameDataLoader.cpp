/*
 * Turns the authored JSON and text assets into one GameData, then publishes its parts in the asset
 * database. LoadAll runs the readers in dependency order: star tables, upgrade costs, classes,
 * levels, enemy pace, chests and names, since classes look up star tables and both classes and
 * pace need the top card level. The readers check ranges and counts as they go and report a bad
 * value with its file and key, relying on Fail not to return. Register runs afterwards on the
 * finished data.
 */
#include "game/core/GameDataLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "engine/assets/JsonReader.h"

namespace gumbrawl {
using engine::AssetError;
using engine::JsonReader;

namespace {

// ReadSlot, ReadClass and ReadLevel cast the position of a name in these lists straight to the
// matching enum, so the order here must follow the enum values.
const std::vector<std::string> kSlotNames = {"Blue", "Purple", "Green", "Yellow", "Pink"};
const std::vector<std::string> kSpeedNames = {"Slow", "Med", "Fast"};
const std::vector<std::string> kLaneNames = {"Left", "Mid", "Right"};
const std::vector<std::string> kBehaviourNames = {"Undefined", "Melee"};
std::vector<std::string> ClassNames() { return {kUnitClassNames.begin(), kUnitClassNames.end()}; }

std::string NonEmpty(const JsonReader& r, const std::string& key) {
    std::string s = r.String(key);
    if (s.empty()) r.Fail(key, "must not be empty");
    return s;
}

// Invalid is accepted as well as the five colours. It is appended after them, so its position is 5
// and it is mapped by hand; a sixth colour in kSlotNames would move it and need the 5 below
// changed.
SlotColorEnum ReadSlot(const JsonReader& r, const std::string& key) {
    std::vector<std::string> allowed = kSlotNames;
    allowed.push_back("Invalid");
    const int i = r.Choice(key, allowed);
    return i == 5 ? SlotColorEnum::Invalid : static_cast<SlotColorEnum>(i);
}

// Equal ends are allowed, so x = 3 with y = 3 is a fixed amount, while x = 5 with y = 3 is
// refused.
glm::ivec2 ReadRange(const JsonReader& r, const std::string& key) {
    const JsonReader v = r.Child(key);
    const glm::ivec2 range{static_cast<int>(v.Int("x", 0)), static_cast<int>(v.Int("y", 0))};
    if (range.x > range.y) r.Fail(key, "minimum x is above maximum y");
    return range;
}

// Returns a reference into data.starTables, so units naming the same id share one table once the
// pointer is copied. Fail must throw here, as the return would otherwise dereference the end
// iterator.
const std::shared_ptr<const StarBonus>& StarRef(const JsonReader& r, const std::string& key, const GameData& data) {
    const std::string id = r.String(key);
    auto it = data.starTables.find(id);
    if (it == data.starTables.end()) r.Fail(key, "names no star table '" + id + "' in units/stars/");
    return it->second;
}

}  // namespace

std::shared_ptr<const StarBonus> GameDataLoader::ReadStarTable(const nlohmann::json& json, const std::string& file,
                                                               std::string id) {
    JsonReader r(json, file);
    auto table = std::make_shared<StarBonus>();
    table->id = std::move(id);
    const auto rows = r.Array("multiplier");
    if (rows.size() != static_cast<size_t>(GlobalConsts::unitMaxStar))
        r.Fail("multiplier", "must have " + std::to_string(GlobalConsts::unitMaxStar) + " rows, one per star level");
    // Cleared so that the rows read here are the only ones, whatever a new StarBonus starts with.
    table->multiplier.clear();
    for (const auto& row : rows) {
        StatsMultiplier m;
        m.health = static_cast<float>(row.Number("health", 0.01, 1e6));
        m.damageToUnits = static_cast<float>(row.Number("damageToUnits", 0, 1e6));
        m.damageSiege = static_cast<float>(row.Number("damageSiege", 0, 1e6));
        m.moveSpeed = static_cast<float>(row.Number("moveSpeed", 0, 100));
        m.income = static_cast<float>(row.Number("income", 0, 1e6));
        table->multiplier.push_back(m);
    }
    return table;
}

std::shared_ptr<const ConfigCardUpgradeCost> GameDataLoader::ReadUpgradeCost(const nlohmann::json& json,
                                                                             const std::string& file) {
    JsonReader r(json, file);
    auto cost = std::make_shared<ConfigCardUpgradeCost>();
    cost->_maxLevel = static_cast<int32_t>(r.Int("_maxLevel", 1, 100));
    for (const auto& v : r.Array("_parts")) cost->_parts.push_back(static_cast<int32_t>(v.AsInt(1, 1000000)));
    for (const auto& v : r.Array("_gold")) cost->_gold.push_back(static_cast<int32_t>(v.AsInt(0, 100000000)));
    // Costs are counted per step, not per level: a _maxLevel of 3 needs 3 parts and 3 gold
    // entries, for 0 to 1, 1 to 2 and 2 to 3. ReadClass then expects 4 card levels.
    if (cost->_parts.size() != static_cast<size_t>(cost->_maxLevel))
        r.Fail("_parts", "must have one entry per upgrade step (_maxLevel = " + std::to_string(cost->_maxLevel) + ")");
    if (cost->_gold.size() != static_cast<size_t>(cost->_maxLevel))
        r.Fail("_gold", "must have one entry per upgrade step (_maxLevel = " + std::to_string(cost->_maxLevel) + ")");
    return cost;
}

// Needs soFar to hold the star tables already, since the class and each of its card levels name
// one by id. Those ids are looked up separately and may differ.
std::shared_ptr<const UnitMetadata> GameDataLoader::ReadClass(const nlohmann::json& json, const std::string& file,
                                                              const GameData& soFar, int32_t maxLevel) {
    JsonReader r(json, file);
    auto meta = std::make_shared<UnitMetadata>();
    meta->unitClass = static_cast<UnitClass>(r.Choice("class", ClassNames()));
    meta->behaviourType = static_cast<UnitLaneBehaviourType>(r.Choice("behaviourType", kBehaviourNames));
    meta->nameReadable = NonEmpty(r, "nameReadable");
    meta->description = NonEmpty(r, "description");
    meta->model = NonEmpty(r, "model");
    meta->icon = NonEmpty(r, "icon");
    meta->starMulti = StarRef(r, "starMulti", soFar);
    const auto levels = r.Array("cardLevels");
    if (levels.size() != static_cast<size_t>(maxLevel) + 1)
        r.Fail("cardLevels", "must have " + std::to_string(maxLevel + 1) +
                                 " entries (upgrade table _maxLevel + 1), has " + std::to_string(levels.size()));
    for (const auto& level : levels) {
        auto unit = std::make_shared<UnitData>();
        unit->unitName = NonEmpty(level, "unitName");
        unit->unitClass = meta->unitClass;
        const JsonReader s = level.Child("unitStats");
        unit->unitStats.healthMax = static_cast<int32_t>(s.Int("healthMax", 1, 10000000));
        unit->unitStats.attackDistance = static_cast<float>(s.Number("attackDistance", 0, 50));
        unit->unitStats.attackSpeed = static_cast<float>(s.Number("attackSpeed", 0.01, 50));
        unit->unitStats.damageToUnits = static_cast<int32_t>(s.Int("damageToUnits", 0, 10000000));
        unit->unitStats.damageSiege = static_cast<int32_t>(s.Int("damageSiege", 0, 10000000));
        unit->unitStats.movementSpeed = static_cast<float>(s.Number("movementSpeed", 0, 50));
        unit->unitStats.speedName = static_cast<SpeedName>(s.Choice("speedName", kSpeedNames));
        unit->unitStats.income = static_cast<int32_t>(s.Int("income", 0, 1000000));
        unit->starBonus = StarRef(level, "starBonus", soFar);
        meta->cardLevels.push_back(std::move(unit));
    }
    return meta;
}

std::shared_ptr<const LevelData> GameDataLoader::ReadLevel(const nlohmann::json& json, const std::string& file,
                                                           std::string id) {
    JsonReader r(json, file);
    auto level = std::make_shared<LevelData>();
    level->id = std::move(id);
    level->startingMoney = static_cast<int32_t>(r.Int("startingMoney", 0, 1000000));
    level->passiveIncome = static_cast<int32_t>(r.Int("passiveIncome", 0, 1000000));
    level->playerMaxHealth = static_cast<int32_t>(r.Int("playerMaxHealth", 1, 100000000));
    level->enemyMaxHealth = static_cast<int32_t>(r.Int("enemyMaxHealth", 1, 100000000));
    const auto rows = r.Array("startingUnits");
    if (rows.size() != static_cast<size_t>(GlobalConsts::boardSizeY))
        r.Fail("startingUnits", "must have " + std::to_string(GlobalConsts::boardSizeY) + " rows");
    // Rows are y and the cells within a row are x, whereas startingUnits is indexed (x, y). Both
    // counts are checked exactly, so the indices stay below the board sizes.
    for (size_t y = 0; y < rows.size(); ++y) {
        const auto cells = rows[y].Items();
        if (cells.size() != static_cast<size_t>(GlobalConsts::boardSizeX))
            rows[y].Fail("", "must have " + std::to_string(GlobalConsts::boardSizeX) + " cells");
        for (size_t x = 0; x < cells.size(); ++x) {
            // A null cell is an empty square: it is skipped and the grid keeps its initial value
            // there.
            if (cells[x].json().is_null()) continue;
            UnitGenerationData u;
            u.slotColor = ReadSlot(cells[x], "slotColor");
            u.starLevel = static_cast<int32_t>(cells[x].Int("starLevel", 0, GlobalConsts::unitMaxStar));
            level->startingUnits(static_cast<int>(x), static_cast<int>(y)) = u;
        }
    }
    for (const auto& w : r.Array("enemySpawns")) {
        EnemySpawnData spawn;
        spawn.delay = static_cast<float>(w.Number("delay", 0.1, 3600));
        spawn.lane = static_cast<LaneName>(w.Choice("lane", kLaneNames));
        spawn.slotColor = ReadSlot(w, "slotColor");
        spawn.level = static_cast<int32_t>(w.Int("level", 1, GlobalConsts::unitMaxStar));
        spawn.amount = static_cast<int32_t>(w.Int("amount", -1, 100000));
        level->enemySpawns.push_back(spawn);
    }
    level->setting = NonEmpty(r, "setting");
    return level;
}

std::shared_ptr<const ChestConfiguration> GameDataLoader::ReadChest(const nlohmann::json& json,
                                                                    const std::string& file) {
    JsonReader r(json, file);
    auto chest = std::make_shared<ChestConfiguration>();
    chest->isValid = r.Bool("isValid");
    chest->moneyGainedRange = ReadRange(r, "moneyGainedRange");
    chest->gemGainedRange = ReadRange(r, "gemGainedRange");
    chest->cardTypesGainedRange = ReadRange(r, "cardTypesGainedRange");
    const auto names = ClassNames();
    // Counts each class once. cardTypesAvailable itself keeps repeats, so its size would overstate
    // how many different classes the chest can give: Swords listed twice cannot satisfy a range
    // that goes up to 2.
    std::set<UnitClass> distinct;
    for (const auto& c : r.Array("cardTypesAvailable")) {
        const std::string name = c.AsString();
        const auto cls = UnitClassFromName(name);
        if (!cls) c.Fail("", "'" + name + "' is not a unit class");
        chest->cardTypesAvailable.push_back(*cls);
        distinct.insert(*cls);
    }
    if (chest->cardTypesGainedRange.y > static_cast<int>(distinct.size()))
        r.Fail("cardTypesGainedRange", "asks for up to " + std::to_string(chest->cardTypesGainedRange.y) +
                                           " classes but cardTypesAvailable holds " + std::to_string(distinct.size()));
    chest->cardPartsGainedRange = ReadRange(r, "cardPartsGainedRange");
    chest->openTimeSeconds = static_cast<float>(r.Number("openTimeSeconds", 1, 7 * 24 * 3600));
    chest->openCost = static_cast<int32_t>(r.Int("openCost", 0, 100000000));
    chest->chestImageActive = NonEmpty(r, "chestImageActive");
    chest->chestImageInactive = NonEmpty(r, "chestImageInactive");
    return chest;
}

// Keeps the ids in file order and checks only that there is one; LoadAll tests that each id has a
// file under levels/.
std::vector<std::string> GameDataLoader::ReadLevelOrder(const nlohmann::json& json, const std::string& file) {
    JsonReader r(json, file);
    std::vector<std::string> ids;
    for (const auto& entry : r.Array("levels")) ids.push_back(entry.AsString());
    if (ids.empty()) r.Fail("levels", "must list at least one level");
    return ids;
}

std::vector<std::string> GameDataLoader::ReadNames(const std::string& text, const std::string& file) {
    std::vector<std::string> names;
    for (size_t at = 0; at < text.size();) {
        // On a last line without a newline, find gives npos, which min turns into the text size;
        // at then becomes size + 1 and the loop ends.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // The carriage return counts as blank, so Windows line ends leave no trace. Two spaces,
        // Bob and a trailing space give b = 2 and e = 4, hence "Bob".
        const auto b = line.find_first_not_of(" \t\r");
        // A # starts a comment only as the first visible character; later in a line it is part of
        // the name.
        if (b == std::string::npos || line[b] == '#') continue;
        const auto e = line.find_last_not_of(" \t\r");
        names.push_back(line.substr(b, e - b + 1));
    }
    if (names.empty()) throw AssetError(file, "", "holds no opponent name");
    return names;
}

EnemyPace GameDataLoader::ReadEnemyPace(const nlohmann::json& json, const std::string& file, int32_t maxCardLevel) {
    const engine::JsonReader r(json, file);
    EnemyPace pace;
    // The list wins when both keys are present. A lone offset becomes a one-entry list, which
    // EnemyPace::Lead then applies at every card level, and with neither key the default lead of 0
    // stays.
    if (r.Has("enemyCardLevelLead")) {
        // The default list holds one 0, which must go before the authored leads are appended, or
        // each lead would shift up by one card level.
        pace.leadByCardLevel.clear();
        for (const auto& lead : r.Array("enemyCardLevelLead"))
            pace.leadByCardLevel.push_back(static_cast<int32_t>(lead.AsInt(0, 100)));
        if (pace.leadByCardLevel.empty())
            throw AssetError(file, "enemyCardLevelLead", "needs one lead per card level, at least one");
    } else if (r.Has("enemyCardLevelOffset")) {
        pace.leadByCardLevel = {static_cast<int32_t>(r.Int("enemyCardLevelOffset", 0, maxCardLevel))};
    }
    // An absent key gives 1.0, which makes EnemyPace::For leave the interval alone. minDelayScale
    // is not read here and keeps its default.
    pace.delayScalePerCardLevelPast =
        static_cast<float>(r.NumberOr("enemyWaveDelayScalePerCardLevelPastTop", 1.0, 0.05, 1.0));
    return pace;
}

GameData GameDataLoader::LoadAll(const engine::AssetDatabase& assets) {
    GameData data;
    for (const auto& name : assets.ListJson("units/stars")) {
        // The id is the bare file name, which is what StarRef matches: units/stars/basic becomes
        // basic.
        const std::string id = std::filesystem::path(name).filename().string();
        data.starTables[id] = ReadStarTable(assets.LoadJson(name), name + ".json", id);
    }
    auto database = std::make_shared<UnitDatabase>();
    database->_cardUpgradeCost = ReadUpgradeCost(assets.LoadJson("units/upgrade_cost"), "units/upgrade_cost.json");
    for (const auto& name : assets.ListJson("units/classes")) {
        auto meta = ReadClass(assets.LoadJson(name), name + ".json", data, database->_cardUpgradeCost->MaxLevel());
        // Checked before storing, since the assignment through operator[] would silently replace
        // the earlier class.
        if (database->_data.count(meta->Class()))
            throw AssetError(name + ".json", "class",
                             "class " + std::string(ToString(meta->Class())) + " is defined twice");
        database->_data[meta->Class()] = std::move(meta);
    }
    // After this loop every enum value from 0 up to kUnitClassCount - 1 has an entry, so a missing
    // class file stops loading here.
    for (int c = 0; c < kUnitClassCount; ++c)
        if (!database->_data.count(static_cast<UnitClass>(c)))
            throw AssetError("units/classes/", "class",
                             "no file defines class " + std::string(kUnitClassNames[static_cast<size_t>(c)]));
    data.database = std::move(database);

    const auto order = assets.LoadJson("levels");
    const auto ids = ReadLevelOrder(order, "levels.json");
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string name = "levels/" + ids[i];
        // Tested before loading, so that a wrong id is reported at its place in levels.json, where
        // it was written.
        if (!std::filesystem::exists(assets.PathOf(name)))
            throw AssetError("levels.json", "levels[" + std::to_string(i) + "]", "names no file " + name + ".json");
        data.levels.push_back(ReadLevel(assets.LoadJson(name), name + ".json", ids[i]));
    }
    const engine::JsonReader orderReader(order, "levels.json");
    const int maxCardLevel = data.database->CardUpgradeCostConfig().MaxLevel();
    data.enemyPace = ReadEnemyPace(order, "levels.json", maxCardLevel);
    // Without the key GameData's own default stays; with it the value cannot exceed the top card
    // level.
    if (orderReader.Has("enemyCardLevelsPerStreak"))
        data.enemyCardLevelsPerStreak =
            static_cast<int32_t>(orderReader.Int("enemyCardLevelsPerStreak", 0, maxCardLevel));
    // Every chest definition is checked, whether or not a level awards it yet.
    for (const auto& name : assets.ListJson("chests")) {
        auto chest = ReadChest(assets.LoadJson(name), name + ".json");
        // Only the default chest is kept; the others are dropped once they have been read.
        if (std::filesystem::path(name).filename() == "default_chest") data.defaultChest = std::move(chest);
    }
    if (!data.defaultChest)
        throw AssetError("chests/default_chest.json", "", "is missing: a won level awards this chest");
    data.opponentNames = ReadNames(assets.LoadText("names.txt"), "names.txt");
    return data;
}

// Expects the result of a completed LoadAll. Star tables, database, levels and chest are handed
// over as the shared pointers GameData holds, while the names are held by value and so are copied
// into a new shared vector. Star tables are registered under a stars/ prefix, levels under their
// bare id.
void GameDataLoader::Register(const GameData& data, engine::AssetDatabase& assets) {
    for (const auto& [id, table] : data.starTables) assets.Register<StarBonus>("stars/" + id, table);
    assets.Register<UnitDatabase>("unit_database", data.database);
    for (const auto& level : data.levels) assets.Register<LevelData>(level->id, level);
    assets.Register<ChestConfiguration>("default_chest", data.defaultChest);
    assets.Register<std::vector<std::string>>("opponent_names",
                                              std::make_shared<const std::vector<std::string>>(data.opponentNames));
}

}  // namespace gumbrawl
