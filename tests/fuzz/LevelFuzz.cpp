// Fuzz target: a level (levels/level_01.json). A refusal names the file and the field.
#include "FuzzCheck.h"
#include "game/core/GameDataLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameDataFile(data, size, "levels/level_01.json", [](const nlohmann::json& json) {
        gumbrawl::GameDataLoader::ReadLevel(json, "levels/level_01.json", "level_01");
    });
    return 0;
}
