#pragma once
// A chest: its gold, gem and card ranges, the classes it can give, its timer
// and early-open cost, and its two images (kept as image asset ids so a chest
// read back from the save shows the same pictures). Authored in assets/chests/
// and copied into chest slots at run time.
#include <cstdint>
#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/core/UnitEnums.h"

namespace gumbrawl {

struct ChestConfiguration {
    bool isValid = false;
    glm::ivec2 moneyGainedRange{0, 0};
    glm::ivec2 gemGainedRange{0, 0};
    glm::ivec2 cardTypesGainedRange{0, 0};
    std::vector<UnitClass> cardTypesAvailable;
    glm::ivec2 cardPartsGainedRange{0, 0};
    float openTimeSeconds = 900;
    int32_t openCost = 300;
    std::string chestImageActive;    // image asset id
    std::string chestImageInactive;  // image asset id

    bool operator==(const ChestConfiguration&) const = default;

    // Compact JSON, members in the order above; ranges as {"x":min,"y":max}.
    nlohmann::ordered_json ToJsonValue() const;
    // Reads what ToJsonValue wrote; missing members keep their defaults, bad
    // ones are reported into `problems` and left at their defaults.
    static ChestConfiguration FromJsonValue(const nlohmann::json& value, std::vector<std::string>& problems);
};

}  // namespace gumbrawl
