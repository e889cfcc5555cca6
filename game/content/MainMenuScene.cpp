#include "game/content/MainMenuScene.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"

namespace gumbrawl {

void RegisterMainMenuScene(engine::AssetDatabase& db) {
    db.RegisterScene({kMainMenuSceneName, [](engine::Scene&) { engine::GameObject::Create("MainMenuSetting"); }});
}

}  // namespace gumbrawl
