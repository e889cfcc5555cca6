// The round controller's enemy waves: each spawn entry of the level turned
// into a timer that mirrors the player's lineup at the streak's strength.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/tween/Tweens.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/MetaResourcesController.h"
#include "game/core/WinComboAdjuster.h"
#include "game/round/BoardController.h"
#include "game/round/GameWithBoardController.h"

namespace gumbrawl {

void GameWithBoardController::SetEnemySpawns(const std::vector<EnemySpawnData>& spawnDatas) {
    StopSpawns();
    const int adjustment = WinComboAdjuster::LevelAdjustment();
    const int maxLevel = BlorbCollectionController::MaxLevel();
    const UnitDatabase& database = BlorbCollectionController::Database();
    const auto& lineup = MetaResourcesController::ClassesInSlots();
    for (const EnemySpawnData& entry : spawnDatas) {
        const int slot = static_cast<int>(entry.slotColor);
        if (entry.slotColor == SlotColorEnum::Invalid || slot < 0 || slot >= static_cast<int>(lineup.size()) ||
            entry.delay < 0.0f)
            continue;
        const UnitClass unitClass = lineup[static_cast<size_t>(slot)];
        const UnitMetadata* meta = database.Find(unitClass);
        const CardProgressData* progress = MetaResourcesController::CardProgress().Find(unitClass);
        if (!meta || !progress)
            throw std::logic_error("GameWithBoardController: the wave's class in slot " + std::to_string(slot) +
                                   " has no catalogue entry or card progress");
        // 64-bit: a saved level or streak near the int32 limits must not overflow.
        const int cardLevel = static_cast<int>(std::clamp<int64_t>(int64_t{progress->level} + adjustment, 0, maxLevel));
        if (static_cast<size_t>(cardLevel) >= meta->CardLevels().size())
            throw std::logic_error("GameWithBoardController: enemy card level " + std::to_string(cardLevel) +
                                   " is past the class's card levels");
        const UnitDataRef unit = meta->CardLevels()[static_cast<size_t>(cardLevel)];
        const LaneName lane = entry.lane;
        const int starLevel = entry.level;
        if (entry.delay == 0.0f && entry.amount < 0) {
            SpawnWaveEnemy(lane, unit, starLevel);
            continue;
        }
        engine::Sequence wave = engine::NewSequence();
        wave.AppendInterval(entry.delay);
        wave.AppendCallback([this, lane, unit, starLevel] { SpawnWaveEnemy(lane, unit, starLevel); });
        wave.SetLoops(entry.amount == 0 ? 1 : entry.amount);
        enemySpawnSeqs.push_back(wave);
    }
}

void GameWithBoardController::SpawnWaveEnemy(LaneName lane, const UnitDataRef& unit, int level) {
    if (BoardController* board = Board()) board->SpawnEnemy(lane, unit, level);
}

void GameWithBoardController::StopSpawns() {
    for (engine::Sequence& wave : enemySpawnSeqs) wave.Kill();
    enemySpawnSeqs.clear();
}

}  // namespace gumbrawl
