/*
 * Assembles the persistent boot scene between one BeginBuild and one EndBuild, as two root trees:
 * the managers, and the interface they drive. BootGameData loads the game data on first use, and
 * the builders copy what they need from it into the components they create. Pointers to the level
 * manager and the round controller are kept along the way, because the search screen and the HUD
 * they need are built only later. The order matters: the interface roots go into GlobalUIManager
 * before the screen builders that receive it run.
 */
#include "game/content/BootScene.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/World.h"
#include "game/content/BoardContent.h"
#include "game/content/ChestUi.h"
#include "game/content/FirstRoundHintUi.h"
#include "game/content/MainMenuScene.h"
#include "game/content/MenuUi.h"
#include "game/content/OpponentSearchUi.h"
#include "game/content/RoundHud.h"
#include "game/content/SaveNoticeUi.h"
#include "game/content/ScreenLooks.h"
#include "game/content/SingletonLevelLoadHooks.h"
#include "game/content/SoundContent.h"
#include "game/content/UnitModels.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/EnemyPace.h"
#include "game/core/GameDataLoader.h"
#include "game/core/MetaResourcesController.h"
#include "game/core/SaveController.h"
#include "game/core/WinComboAdjuster.h"
#include "game/flow/AdMediationInit.h"
#include "game/flow/AnalyticsInit.h"
#include "game/flow/AttributionInit.h"
#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/flow/OrvaneInitializer.h"
#include "game/flow/SceneLoadingController.h"
#include "game/flow/SocialSdkInit.h"
#include "game/flow/Starter.h"
#include "game/round/CameraController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/IOScreen.h"
#include "game/ui/BackKeyHandler.h"
#include "game/ui/GlobalUIManager.h"

namespace gumbrawl {

using engine::GameObject;

// Array index i holds the id for lineup slot i, and five ids are listed by hand. If
// slotsPlayerBlorbTypes grew past five, the extra slots would compile but get empty ids.
UnitMaterialIds PaletteMaterialIds() {
    // The lineup slots' colour materials (Blue, Purple, Green, Yellow, Pink) and
    // the two side colours, as the unit look's material ids.
    return {{UnitPalette::SlotSkinId(0), UnitPalette::SlotSkinId(1), UnitPalette::SlotSkinId(2),
             UnitPalette::SlotSkinId(3), UnitPalette::SlotSkinId(4)},
            UnitPalette::EnemySkinId(),
            UnitPalette::NeutralSkinId()};
}

// The lambda runs on the first call only, and later calls return a reference to the same object.
// If loading throws, the static stays uninitialised and the next call tries again.
const GameData& BootGameData() {
    // Read and validated once per process; the assets never change while it runs.
    static const GameData data = [] {
        auto& assets = engine::AssetDatabase::Get();
        GameData loaded = GameDataLoader::LoadAll(assets);
        GameDataLoader::Register(loaded, assets);
        return loaded;
    }();
    return data;
}

void BuildBootScene(engine::World& world) {
    // Fetched before BeginBuild, so a first call finishes loading and registering before any boot
    // object is created.
    const GameData& data = BootGameData();
    world.BeginBuild(world.bootScene());

    auto* managers = GameObject::Create("Managers");
    auto* root = managers->transform();
    // One set of ids serves both the catalogue and the round controller, so the two cannot
    // disagree on a colour.
    const UnitMaterialIds materials = PaletteMaterialIds();
    GameObject::Create("SaveController", root)->AddComponent<SaveController>();
    BuildCatalogue(root, data, materials);
    GameObject::Create("MetaResourcesController", root)->AddComponent<MetaResourcesController>();
    GameObject::Create("GamestateController", root)->AddComponent<GamestateController>();
    GameObject::Create("SceneLoadingController", root)->AddComponent<SceneLoadingController>()->mainMenuScene =
        engine::SceneReference{kMainMenuSceneName};
    auto* levels = BuildLevelManager(root);
    levels->_levels = data.levels;
    // The levels are authored against enemies a few card levels above the player,
    // a lead that grows with the player's cards; each step of the streak moves them
    // further, and past the top card level into sooner waves (EnemyPace).
    EnemyPace::SetActive(data.enemyPace);
    // A static hook that can outlive this call, so it captures the factor by value.
    WinComboAdjuster::ConversionFunc = [perStreak = data.enemyCardLevelsPerStreak](int streak) {
        // Multiplied in 64 bits and then clamped: 3 levels per streak step at streak 4 gives 12,
        // while 100000 times 100000 would overflow an int and is held at INT32_MAX.
        return static_cast<int>(std::clamp<int64_t>(int64_t(perStreak) * streak, INT32_MIN, INT32_MAX));
    };
    GameObject::Create("CameraController", root)->AddComponent<CameraController>();

    auto* round = BuildRoundController(root, data, materials);

    auto* sdks = GameObject::Create("Sdks", root);
    sdks->AddComponent<AdMediationInit>();
    sdks->AddComponent<AttributionInit>();
    sdks->AddComponent<SocialSdkInit>();
    sdks->AddComponent<AnalyticsInit>();
    sdks->AddComponent<OrvaneInitializer>();
    BuildSoundAndHaptics(root);

    auto* ui = GameObject::Create("UI");
    auto* uiManager = ui->AddComponent<GlobalUIManager>();
    ui->AddComponent<BackKeyHandler>();
    auto* mainMenuUI = GameObject::Create("MainMenuUI", ui->transform());
    auto* boardUI = GameObject::Create("BoardUI", ui->transform());
    auto* loading = GameObject::Create("LoadingScreen", ui->transform());
    // Switched off while still empty, so whatever is built under these roots starts beneath an
    // inactive parent.
    mainMenuUI->SetActive(false);
    boardUI->SetActive(false);
    loading->SetActive(false);
    // The screen builders below are handed the manager and not the roots, so these fields are
    // filled before the first of them runs.
    uiManager->mainMenuUIGO = mainMenuUI;
    uiManager->boardUIGO = boardUI;
    uiManager->loadingScreen = loading;
    BuildBoardManagers(root, boardUI);  // before the HUD, which keeps the board's label root
    BuildMenuUi(*uiManager);
    // Follows the menu because it looks up the main menu's canvas and chest area, and builds
    // nothing when either is null.
    BuildChestUi(*uiManager);
    round->SetHud(BuildRoundHud(*uiManager, round));
    BuildFirstRoundHint(*uiManager);
    levels->IOScreen = BuildOpponentSearchUi(*uiManager);
    BuildSaveNotice(ui->transform());
    DressMenuScreens(*uiManager);

    // Added after the managers and screens, so they already exist when Starter joins the world.
    GameObject::Create("Starter")->AddComponent<Starter>();

    world.EndBuild();
}

BlorbCollectionController* BuildCatalogue(engine::Transform* root, const GameData& data,
                                          const UnitMaterialIds& materials) {
    auto* collection = GameObject::Create("BlorbCollectionController", root)->AddComponent<BlorbCollectionController>();
    collection->_dataBase = data.database;
    collection->_defaultChest = data.defaultChest;
    collection->_slotColors = materials.slots;
    collection->_enemyColor = materials.enemy;
    collection->_neutralColor = materials.neutral;
    return collection;
}

// The HUD is not set here: BuildBootScene passes it to SetHud once the interface exists, and any
// other caller has to do the same if it wants one.
GameWithBoardController* BuildRoundController(engine::Transform* root, const GameData& data,
                                              const UnitMaterialIds& materials) {
    auto* round = GameObject::Create("GameWithBoardController", root)->AddComponent<GameWithBoardController>();
    round->SetDefaultChest(data.defaultChest);
    round->SetUnitMaterials(materials.slots, materials.enemy, materials.neutral);
    return round;
}

// Besides the level list, IOScreen is also left to the caller; BuildBootScene fills it after
// building the opponent search screen.
LevelManager* BuildLevelManager(engine::Transform* root) {
    auto* levels = GameObject::Create("LevelManager", root)->AddComponent<LevelManager>();
    levels->hooks = std::make_shared<SingletonLevelLoadHooks>();
    return levels;
}

}  // namespace gumbrawl
