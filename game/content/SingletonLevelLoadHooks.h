#pragma once
// The level-load steps as the boot scene's managers perform them, each
// reached through its Instance(). The boot scene's builder hands them to the
// LevelManager; a missing manager skips its step.
#include "game/flow/LevelLoadHooks.h"

namespace gumbrawl {

class SingletonLevelLoadHooks : public LevelLoadHooks {
public:
    void PurgeGameUnits() override;
    void SetGameState(GameSceneState state) override;
    engine::Task<> LoadLevelSetting(const std::string& setting) override;
    engine::Task<> ShowOpponentSearch() override;
    void SetUpRound(const LevelData& level) override;
    void EndRound() override;
};

}  // namespace gumbrawl
