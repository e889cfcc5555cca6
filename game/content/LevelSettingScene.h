#pragma once
// The setting scenes that levels play in, one per `setting` name of the levels:
// board camera, board cells, lane input cells, mine, lanes, walls, the drag
// surface and the drag-and-drop input surface, tied together by the
// BoardController. Loaded additively over the boot scene for a level.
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
