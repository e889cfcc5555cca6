#include "game/round/GameWithBoardController.h"

namespace gumbrawl {

void GameWithBoardController::EndLevel() { OnLevelEnded.Invoke(); }

// Nothing to buy until the round economy exists.
bool GameWithBoardController::TryBuyRandomUnit() { return false; }

}  // namespace gumbrawl
