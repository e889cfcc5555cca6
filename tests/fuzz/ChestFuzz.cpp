// Fuzz target: a chest definition (chests/default_chest.json). A refusal names the file and the field.
#include "FuzzCheck.h"
#include "game/core/GameDataLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameDataFile(data, size, "chests/default_chest.json", [](const nlohmann::json& json) {
        gumbrawl::GameDataLoader::ReadChest(json, "chests/default_chest.json");
    });
    return 0;
}
