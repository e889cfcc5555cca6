#pragma once
// The main-menu setting scene: the diorama behind the main menu.
namespace engine {
class AssetDatabase;
}

namespace gumbrawl {

inline constexpr const char* kMainMenuSceneName = "MainMenu";
void RegisterMainMenuScene(engine::AssetDatabase& db);

}  // namespace gumbrawl
