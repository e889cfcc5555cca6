// Fuzz target: the level list (levels.json). A refusal names the file and the field.
#include "FuzzCheck.h"
#include "game/core/GameDataLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameDataFile(data, size, "levels.json", [](const nlohmann::json& json) {
        gumbrawl::GameDataLoader::ReadLevelOrder(json, "levels.json");
    });
    return 0;
}
