#pragma once
// The setting scenes that levels play in (one per `setting` name of the
// levels in assets/): the board camera, the 15 board cells, the lane input
// cells, the mine, the lanes, the walls, the drag surface and the full-screen
// input surface of the drag-and-drop handler, with the BoardController that
// ties them together. Loaded additively over the boot scene for a level.
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Transform.h"

namespace gumbrawl {

class BoardController;

// The setting names that the levels in assets/levels use, sorted, each once.
std::vector<std::string> LevelSettingNames(const engine::AssetDatabase& assets);
// Registers one scene per setting name.
void RegisterLevelSettingScenes(engine::AssetDatabase& assets);
// Builds a setting's content under a new root object (called inside a build).
BoardController* BuildLevelSetting(const std::string& settingName);

}  // namespace gumbrawl
