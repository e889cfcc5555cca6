/*
 * Maps a scene state to its name as a string literal; values outside the enum give "Unknown".
 */
#include "game/core/GameSceneState.h"

namespace gumbrawl {

const char* ToString(GameSceneState state) {
    switch (state) {
        case GameSceneState::Invalid: return "Invalid";
        case GameSceneState::MainMenu: return "MainMenu";
        case GameSceneState::BoardGame: return "BoardGame";
    }
    return "Unknown";
}

}  // namespace gumbrawl
