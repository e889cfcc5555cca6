#pragma once
// Shared by the flow, meta and sdk tests: a fresh temporary folder, and a
// headless world with a SaveController (and optionally the catalogue) whose
// save file lives in that folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "game/flow/BlorbCollectionController.h"
#include "game/flow/GameDataLoader.h"
#include "game/flow/SaveController.h"
#include "support/TestWorld.h"

namespace flow_test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gumbrawl-test-XXXXXX").string();
        _path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(_path / name, std::ios::binary) << text;
    }

private:
    std::filesystem::path _path;
};

inline const gumbrawl::GameData& ShippedData() {
    static const gumbrawl::GameData data = gumbrawl::GameDataLoader::LoadAll(engine::AssetDatabase::Get());
    return data;
}

// A world holding the boot managers that the save and meta code reach.
struct SaveWorld {
    explicit SaveWorld(const TempFolder& folder, bool withCatalogue = true) {
        gumbrawl::SaveController::_strSavepath = (folder / "save").string();
        world.world().BeginBuild();
        auto* boot = engine::GameObject::Create("Boot");
        saves = boot->AddComponent<gumbrawl::SaveController>();
        if (withCatalogue) {
            auto* collection = boot->AddComponent<gumbrawl::BlorbCollectionController>();
            collection->_dataBase = ShippedData().database;
            collection->_defaultChest = ShippedData().defaultChest;
            collection->_slotColors = {"blue", "purple", "green", "yellow", "pink"};
            collection->_enemyColor = "enemy";
            collection->_neutralColor = "neutral";
        }
        world.world().EndBuild();
    }
    ~SaveWorld() { gumbrawl::SaveController::_strSavepath.clear(); }
    testing_support::TestWorld world;
    gumbrawl::SaveController* saves = nullptr;
};

}  // namespace flow_test
