// Fuzz target: a unit class with its card levels (units/classes/ninja.json). A refusal names the file and the field.
#include "FuzzCheck.h"
#include "engine/assets/AssetDatabase.h"
#include "game/core/GameDataLoader.h"

namespace {
// The shipped star tables, which class files refer to by name.
const gumbrawl::GameData& ShippedStarTables() {
    static const gumbrawl::GameData data = [] {
        gumbrawl::GameData d;
        const auto& assets = engine::AssetDatabase::Get();
        for (const auto& name : assets.ListJson("units/stars")) {
            const std::string id = std::filesystem::path(name).filename().string();
            d.starTables[id] = gumbrawl::GameDataLoader::ReadStarTable(assets.LoadJson(name), name + ".json", id);
        }
        return d;
    }();
    return data;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameDataFile(data, size, "units/classes/ninja.json", [](const nlohmann::json& json) {
        gumbrawl::GameDataLoader::ReadClass(json, "units/classes/ninja.json", ShippedStarTables(), 9);
    });
    return 0;
}
