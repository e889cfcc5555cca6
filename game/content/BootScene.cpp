#include "game/content/BootScene.h"

#include "engine/core/World.h"
#include "game/content/BoardContent.h"
#include "game/content/MainMenuScene.h"
#include "game/flow/GamestateController.h"
#include "game/flow/SceneLoadingController.h"
#include "game/flow/Starter.h"
#include "game/round/GameWithBoardController.h"
#include "game/ui/GlobalUIManager.h"

namespace gumbrawl {

using engine::GameObject;

void BuildBootScene(engine::World& world) {
    world.BeginBuild(world.bootScene());

    auto* managers = GameObject::Create("Managers");
    auto* root = managers->transform();
    GameObject::Create("GamestateController", root)->AddComponent<GamestateController>();
    GameObject::Create("SceneLoadingController", root)->AddComponent<SceneLoadingController>()->mainMenuScene =
        engine::SceneReference{kMainMenuSceneName};
    GameObject::Create("GameWithBoardController", root)->AddComponent<GameWithBoardController>();

    auto* ui = GameObject::Create("UI");
    auto* uiManager = ui->AddComponent<GlobalUIManager>();
    auto* mainMenuUI = GameObject::Create("MainMenuUI", ui->transform());
    auto* boardUI = GameObject::Create("BoardUI", ui->transform());
    auto* loading = GameObject::Create("LoadingScreen", ui->transform());
    mainMenuUI->SetActive(false);
    boardUI->SetActive(false);
    loading->SetActive(false);
    uiManager->mainMenuUIGO = mainMenuUI;
    uiManager->boardUIGO = boardUI;
    uiManager->loadingScreen = loading;
    BuildBoardManagers(root, boardUI);

    GameObject::Create("Starter")->AddComponent<Starter>();

    world.EndBuild();
}

}  // namespace gumbrawl
