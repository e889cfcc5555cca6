#pragma once
// The two scene states of the game, and none while switching.
#include <cstdint>

namespace gumbrawl {

enum class GameSceneState : int32_t { Invalid = -1, MainMenu = 0, BoardGame = 1 };

const char* ToString(GameSceneState state);

}  // namespace gumbrawl
