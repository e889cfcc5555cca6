// The round controller's enemy waves: each spawn entry of the level turned
// into a timer that mirrors the player's lineup at the streak's strength.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/tween/Tweens.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/EnemyPace.h"
#include "game/core/MetaResourcesController.h"
#include "game/core/WinComboAdjuster.h"
#include "game/round/BoardController.h"
#include "game/round/GameWithBoardController.h"

namespace gumbrawl {

// Replaces any running waves, so it can be called again for a new level. An entry is skipped when
// its slot is invalid or outside the lineup, or its delay is negative; a lineup class lacking
// catalogue or progress data throws instead.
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
        // The enemy wave uses the class the player has in that slot, and the player's progress
        // with that class is the base for the enemy's card level.
        const UnitClass unitClass = lineup[static_cast<size_t>(slot)];
        const UnitMetadata* meta = database.Find(unitClass);
        const CardProgressData* progress = MetaResourcesController::CardProgress().Find(unitClass);
        if (!meta || !progress)
            throw std::logic_error("GameWithBoardController: the wave's class in slot " + std::to_string(slot) +
                                   " has no catalogue entry or card progress");
        // The pace: the enemy's card level for the player's, and past the top sooner waves.
        const EnemyLevel enemy = EnemyPace::Active().For(progress->level, adjustment, maxLevel);
        const int cardLevel = enemy.cardLevel;
        // The cast also catches a negative level: -1 becomes a huge unsigned number and fails the
        // same test.
        if (static_cast<size_t>(cardLevel) >= meta->CardLevels().size())
            throw std::logic_error("GameWithBoardController: enemy card level " + std::to_string(cardLevel) +
                                   " is past the class's card levels");
        const UnitDataRef unit = meta->CardLevels()[static_cast<size_t>(cardLevel)];
        const LaneName lane = entry.lane;
        const int starLevel = entry.level;
        const float delay = entry.delay * enemy.delayScale;
        // With no delay and a negative amount, one enemy is spawned right away and no timer is
        // made, so there is no zero-length loop.
        if (entry.delay == 0.0f && entry.amount < 0) {
            SpawnWaveEnemy(lane, unit, starLevel);
            continue;
        }
        engine::Sequence wave = engine::NewSequence();
        // The interval comes before the spawn, so the first enemy also waits. With a scaled delay
        // of 4 and an amount of 3, enemies come at 4, 8 and 12 seconds.
        wave.AppendInterval(delay);
        // The values are captured by copy because the callback runs long after this loop has
        // ended. It also holds the controller's pointer, so the timer must be killed through
        // StopSpawns before the controller goes away.
        wave.AppendCallback([this, lane, unit, starLevel] { SpawnWaveEnemy(lane, unit, starLevel); });
        // An amount of 0 means a single spawn, not none.
        wave.SetLoops(entry.amount == 0 ? 1 : entry.amount);
        enemySpawnSeqs.push_back(wave);
    }
}

// The board is looked up when the timer fires, not when the wave is set up; without one the spawn
// is dropped.
void GameWithBoardController::SpawnWaveEnemy(LaneName lane, const UnitDataRef& unit, int level) {
    if (BoardController* board = Board()) board->SpawnEnemy(lane, unit, level);
}

// Used before new waves are set, when the level ends and when victory becomes certain. Clearing
// the list after the kills keeps finished handles from piling up, and calling it with no waves
// does nothing.
void GameWithBoardController::StopSpawns() {
    for (engine::Sequence& wave : enemySpawnSeqs) wave.Kill();
    enemySpawnSeqs.clear();
}

}  // namespace gumbrawl
