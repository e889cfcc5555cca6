// Fuzz target: a star table (units/stars/standard.json). A refusal names the file and the field.
#include "FuzzCheck.h"
#include "game/core/GameDataLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameDataFile(data, size, "units/stars/standard.json", [](const nlohmann::json& json) {
        gumbrawl::GameDataLoader::ReadStarTable(json, "units/stars/standard.json", "standard");
    });
    return 0;
}
