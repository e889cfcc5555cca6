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
#include "game/content/BootScene.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/GameDataLoader.h"
#include "game/core/SaveController.h"
#include "game/round/GameWithBoardController.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace flow_test {

using TempFolder = testing_support::TempFolder;

inline const gumbrawl::GameData& ShippedData() {
    static const gumbrawl::GameData data = gumbrawl::GameDataLoader::LoadAll(engine::AssetDatabase::Get());
    return data;
}

// Starts a level with `start` and calls `step` until the round controller says
// it has loaded, at most `frames` times; true once it has. The listener goes
// with the call, so a later level load writes to nothing of ours.
template <class Start, class Step> bool LevelLoadsAfter(Start start, Step step, int frames = 1200) {
    bool loaded = false;
    auto& event = gumbrawl::GameWithBoardController::Instance()->OnLevelLoaded;
    const engine::EventToken token = event.Add([&loaded] { loaded = true; });
    start();
    for (int i = 0; i < frames && !loaded; ++i) step();
    event.Remove(token);
    return loaded;
}

// Material ids that read plainly in a test's expectations.
inline gumbrawl::UnitMaterialIds TestMaterials() {
    return {{"blue", "purple", "green", "yellow", "pink"}, "enemy", "neutral"};
}

// A world holding the boot managers that the save and meta code reach.
struct SaveWorld {
    explicit SaveWorld(const TempFolder& folder, bool withCatalogue = true) {
        gumbrawl::SaveController::_strSavepath = (folder / "save").string();
        world.world().BeginBuild();
        auto* boot = engine::GameObject::Create("Boot");
        saves = boot->AddComponent<gumbrawl::SaveController>();
        if (withCatalogue) {
            gumbrawl::BuildCatalogue(boot->transform(), ShippedData(), TestMaterials());
        }
        world.world().EndBuild();
    }
    ~SaveWorld() { gumbrawl::SaveController::_strSavepath.clear(); }
    testing_support::TestWorld world;
    gumbrawl::SaveController* saves = nullptr;
};

}  // namespace flow_test
