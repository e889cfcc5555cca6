#pragma once
// The steps of a level load that other managers own (units, scene state,
// setting scene, opponent-search screen, round set-up). LevelManager calls
// them through this seam; the boot scene's builder supplies the real ones.
#include <string>

#include "engine/core/Task.h"
#include "game/core/GameSceneState.h"

namespace gumbrawl {

struct LevelData;

class LevelLoadHooks {
public:
    virtual ~LevelLoadHooks() = default;
    virtual void PurgeGameUnits() = 0;                                        // UnitGenerator
    virtual void SetGameState(GameSceneState state) = 0;                      // GamestateController
    virtual engine::Task<> LoadLevelSetting(const std::string& setting) = 0;  // SceneLoadingController
    virtual engine::Task<> ShowOpponentSearch() = 0;                          // the IOScreen
    virtual void SetUpRound(const LevelData& level) = 0;                      // GameWithBoardController
    virtual void EndRound() = 0;                                              // GameWithBoardController
};

}  // namespace gumbrawl
