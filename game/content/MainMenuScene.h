#pragma once
// The main-menu setting scene: the diorama behind the main menu with the five
// lineup platforms (MainMenuController, one MainMenuUnitSlot each, and the
// MainMenuRest that stills them while nobody touches the menu), its
// camera and light; and the menu unit template the platforms spawn.
namespace engine {
class AssetDatabase;
}

namespace gumbrawl {

class MainMenuController;

inline constexpr const char* kMainMenuSceneName = "MainMenu";
inline constexpr const char* kMenuUnitTemplate = "menu_unit";

// Registers the scene, the menu unit template and the collection's card templates.
void RegisterMainMenuScene(engine::AssetDatabase& db);
// Builds the diorama into the scene being built; returns its controller.
MainMenuController* BuildMainMenuSetting();

}  // namespace gumbrawl
