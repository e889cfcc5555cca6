#pragma once
// The level-load steps as the boot scene's managers perform them, each
// reached through its Instance(). LevelManager uses these when its builder
// set no hooks of its own; a missing manager skips its step.
#include "game/flow/LevelLoadHooks.h"

namespace gumbrawl {

class SingletonLevelLoadHooks : public LevelLoadHooks {
public:
    void PurgeGameUnits() override;
    void SetGameState(GameSceneState state) override;
    engine::Task<> LoadLevelSetting(const std::string& setting) override;
    engine::Task<> ShowOpponentSearch() override;
    void SetUpRound(const LevelData& level) override;
};

}  // namespace gumbrawl
