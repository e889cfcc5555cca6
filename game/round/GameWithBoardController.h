#pragma once
// The round controller: owns one level's economy, healths and waves. Only the
// teardown that leaving a board game needs is here so far.
#include "engine/core/Event.h"
#include "game/flow/MonoPseudoSingleton.h"

namespace gumbrawl {

class GameWithBoardController : public MonoPseudoSingleton<GameWithBoardController> {
public:
    // Wipes the board, removes all round units and stops the enemy waves.
    void EndLevel();
    engine::Event<> OnLevelEnded;
};

}  // namespace gumbrawl
