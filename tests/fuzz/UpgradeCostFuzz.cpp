// Fuzz target: the card-upgrade cost table (units/upgrade_cost.json). A refusal names the file and the field.
#include "FuzzCheck.h"
#include "game/core/GameDataLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameDataFile(data, size, "units/upgrade_cost.json", [](const nlohmann::json& json) {
        gumbrawl::GameDataLoader::ReadUpgradeCost(json, "units/upgrade_cost.json");
    });
    return 0;
}
