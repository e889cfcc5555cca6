#include "game/round/GameWithBoardController.h"

namespace gumbrawl {

void GameWithBoardController::EndLevel() { OnLevelEnded.Invoke(); }

}  // namespace gumbrawl
