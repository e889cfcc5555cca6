/*
 * Adapts the two seam interfaces to the current round controller and board. The object holds no
 * state, so one shared instance serves both seams and carries over from round to round. With no
 * round or board, queries answer false, empty or null, and damage calls are dropped.
 */
#include "game/round/RoundControllerLinks.h"

#include "game/round/BoardController.h"
#include "game/round/GameWithBoardController.h"

namespace gumbrawl {

void RoundControllerLinks::Install() {
    // If just one seam is filled, both are set again, so they end up sharing the same object.
    if (RoundForBoard::Current() && RoundForLanes::Current()) return;
    auto links = std::make_shared<RoundControllerLinks>();
    RoundForBoard::Install(links);
    RoundForLanes::Install(links);
}

bool RoundControllerLinks::FillUnitMaterialData(const UnitDataRef& unitData, UnitMaterialTable& table) const {
    const GameWithBoardController* round = GameWithBoardController::Instance();
    if (!round) return false;
    round->FillUnitMaterialData(unitData, table);
    return true;
}

std::vector<RoundForBoard::MaterialId> RoundControllerLinks::UnitMats() const {
    const GameWithBoardController* round = GameWithBoardController::Instance();
    if (!round) return {};
    // Copied out, so the caller's list does not depend on the controller's.
    return {round->UnitMats().begin(), round->UnitMats().end()};
}

const std::vector<RoundForBoard::UnitDataRef>* RoundControllerLinks::AvailableUnits() const {
    const GameWithBoardController* round = GameWithBoardController::Instance();
    // Points into the controller's own list, so it must not be kept past the round; null means no
    // round, unlike an empty list.
    return round ? &round->AvailableUnits() : nullptr;
}

void RoundControllerLinks::ExpectDamageEnemy(int amount, UnitBattler* source) {
    if (GameWithBoardController* round = GameWithBoardController::Instance()) round->ExpectDamageEnemy(amount, source);
}

void RoundControllerLinks::EnemyTakeDamage(int amount, UnitBattler* source) {
    if (GameWithBoardController* round = GameWithBoardController::Instance()) round->EnemyTakeDamage(amount, source);
}

void RoundControllerLinks::PlayerTakeDamage(int amount) {
    if (GameWithBoardController* round = GameWithBoardController::Instance()) round->PlayerTakeDamage(amount);
}

const RoundForLanes::LaneRefs* RoundControllerLinks::BoardLanes() const {
    const BoardController* board = BoardController::Instance();
    // Borrowed from the board in the same way: look it up again rather than store it.
    return board ? &board->lanes : nullptr;
}

}  // namespace gumbrawl
