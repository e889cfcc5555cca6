/*
 * Converts a chest to and from the JSON kept in the save. Writing is direct; reading goes member
 * by member through the savejson helpers, which collect complaints in `problems` so that one bad
 * member doesn't lose the rest of the chest. Both directions spell out the same keys, so a new
 * member has to be added to each.
 */
#include "game/core/ChestConfiguration.h"

#include <nlohmann/json.hpp>

#include "game/core/SaveJson.h"

namespace gumbrawl {
using nlohmann::json;
using nlohmann::ordered_json;

namespace {
ordered_json Vec(glm::ivec2 v) {
    ordered_json j = ordered_json::object();
    j["x"] = v.x;
    j["y"] = v.y;
    return j;
}
// An absent range silently gives {0, 0}, while one of the wrong type gives the same value and a
// report. Complaints about x or y carry the full place, such as "chest.gemGainedRange".
glm::ivec2 ReadVec(const json& obj, const char* key, std::vector<std::string>& problems) {
    auto it = obj.find(key);
    if (it == obj.end()) return {0, 0};
    if (!it->is_object()) {
        problems.push_back(std::string("chest.") + key + " is not an {x, y} object");
        return {0, 0};
    }
    const std::string where = std::string("chest.") + key;
    return {static_cast<int>(savejson::Int(*it, "x", 0, INT32_MIN, INT32_MAX, problems, where)),
            static_cast<int>(savejson::Int(*it, "y", 0, INT32_MIN, INT32_MAX, problems, where))};
}
}  // namespace

ordered_json ChestConfiguration::ToJsonValue() const {
    ordered_json j = ordered_json::object();
    j["isValid"] = isValid;
    j["moneyGainedRange"] = Vec(moneyGainedRange);
    j["gemGainedRange"] = Vec(gemGainedRange);
    j["cardTypesGainedRange"] = Vec(cardTypesGainedRange);
    ordered_json types = ordered_json::array();
    // Classes are stored by number, so renumbering UnitClass would change what existing saves
    // mean.
    for (UnitClass c : cardTypesAvailable) types.push_back(static_cast<int32_t>(c));
    j["cardTypesAvailable"] = std::move(types);
    j["cardPartsGainedRange"] = Vec(cardPartsGainedRange);
    j["openTimeSeconds"] = openTimeSeconds;
    j["openCost"] = openCost;
    j["chestImageActive"] = chestImageActive;
    j["chestImageInactive"] = chestImageInactive;
    return j;
}

ChestConfiguration ChestConfiguration::FromJsonValue(const json& value, std::vector<std::string>& problems) {
    ChestConfiguration c;
    if (!value.is_object()) {
        problems.push_back("chest is not a JSON object");
        return c;
    }
    c.isValid = savejson::Bool(value, "isValid", c.isValid, problems, "chest");
    c.moneyGainedRange = ReadVec(value, "moneyGainedRange", problems);
    c.gemGainedRange = ReadVec(value, "gemGainedRange", problems);
    c.cardTypesGainedRange = ReadVec(value, "cardTypesGainedRange", problems);
    if (auto it = value.find("cardTypesAvailable"); it != value.end()) {
        if (!it->is_array()) problems.push_back("chest.cardTypesAvailable is not an array");
        else
            for (const json& e : *it) {
                int64_t v = 0;
                // The upper bound is the last class number, so kUnitClassCount itself is already
                // dropped. A bad element costs only itself: the other classes stay, in their
                // order.
                if (savejson::AsInt(e, 0, kUnitClassCount - 1, v))
                    c.cardTypesAvailable.push_back(static_cast<UnitClass>(v));
                else problems.push_back("chest.cardTypesAvailable: dropped unknown class " + e.dump());
            }
    }
    c.cardPartsGainedRange = ReadVec(value, "cardPartsGainedRange", problems);
    // Up to a year: a value past a float's range would be written back as null.
    c.openTimeSeconds =
        savejson::Float(value, "openTimeSeconds", c.openTimeSeconds, 0.0f, 365.0f * 24 * 3600, problems, "chest");
    // The helper works in 64 bits; the int32 limits passed to it make the narrowing cast lossless.
    c.openCost =
        static_cast<int32_t>(savejson::Int(value, "openCost", c.openCost, INT32_MIN, INT32_MAX, problems, "chest"));
    c.chestImageActive = savejson::String(value, "chestImageActive", "", problems, "chest");
    c.chestImageInactive = savejson::String(value, "chestImageInactive", "", problems, "chest");
    return c;
}

}  // namespace gumbrawl
