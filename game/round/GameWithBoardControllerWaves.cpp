// The round controller's second half: enemy waves, siege damage, the
// certain-victory finish and the end of a round.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/AnalyticsEventSender.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/EnemyPace.h"
#include "game/core/MetaResourcesController.h"
#include "game/core/WinComboAdjuster.h"
#include "game/flow/LevelManager.h"
#include "game/round/CameraController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/board/BoardController.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/UnitBattler.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/HapticController.h"
#include "game/ui/SoundManager.h"

namespace gumbrawl {

// ---- waves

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
        // The pace: the enemy's card level for the player's, and past the top sooner waves.
        const EnemyLevel enemy = EnemyPace::Active().For(progress->level, adjustment, maxLevel);
        const int cardLevel = enemy.cardLevel;
        if (static_cast<size_t>(cardLevel) >= meta->CardLevels().size())
            throw std::logic_error("GameWithBoardController: enemy card level " + std::to_string(cardLevel) +
                                   " is past the class's card levels");
        const UnitDataRef unit = meta->CardLevels()[static_cast<size_t>(cardLevel)];
        const LaneName lane = entry.lane;
        const int starLevel = entry.level;
        const float delay = entry.delay * enemy.delayScale;
        if (entry.delay == 0.0f && entry.amount < 0) {
            SpawnWaveEnemy(lane, unit, starLevel);
            continue;
        }
        engine::Sequence wave = engine::NewSequence();
        wave.AppendInterval(delay);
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

void GameWithBoardController::EndLevel() {
    SetIncomeActive(false);  // money comes in only during a round
    if (BoardController* board = Board()) board->WipeTheBoard();
    if (UnitGenerator* generator = UnitGenerator::Instance()) generator->PurgeGameUnits();
    StopSpawns();
    OnLevelEnded.Invoke();
}

// ---- siege damage

void GameWithBoardController::ExpectDamageEnemy(int amount, UnitBattler* source) {
    OnEnemyDamageExpected.Invoke(amount, source);
    if (isInevitableVictory) return;
    expectedDamagesToEnemy.push_back({amount, engine::Ref<UnitBattler>(source)});
    long long announced = 0;
    for (const ExpectedDamageData& d : expectedDamagesToEnemy) announced += d.damage;
    if (announced >= enemyHealth) EnterInevitableVictory(source);
}

void GameWithBoardController::EnterInevitableVictory(UnitBattler* source) {
    isInevitableVictory = true;
    StopSpawns();
    CameraController* cameras = CameraController::Instance();
    if (cameras) cameras->SetDistancedCameraActive(false);
    if (source)
        if (Lane* lane = source->CurrentLane()) lane->SetFinisherCameraActive(true);
    if (GlobalUIManager* uiManager = GlobalUIManager::Instance()) {
        uiManager->ShowSettingsScreen(false, false);
        uiManager->HideAllUI(true);
    }
    engine::CameraBrain* brain = cameras ? cameras->Brain() : nullptr;
    const float blend = brain ? brain->defaultBlend.time : 0.0f;
    if (!(blend > 0.0f)) return;  // no blend to watch: no slow motion
    engine::Time::SetTimeScale(0.1f / blend);
    _slowMotionTimer.Kill();
    engine::Sequence timer = engine::NewSequence();
    timer.AppendInterval(blend);
    timer.AppendCallback([] { engine::Time::SetTimeScale(1.0f); });
    timer.SetUnscaled(true);
    _slowMotionTimer = timer;
}

void GameWithBoardController::PlayerTakeDamage(int amount) {
    OnPlayerDamageRequested.Invoke(amount);
    if (isWallDamageForbidden) return;
    if (isInevitableVictory) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayHit();
    if (amount < playerHealth) {
        SetPlayerHealth(playerHealth - amount);
        OnWallDamage.Invoke(amount);
        HapticController::CauseHaptic(HapticTypes::Light);
    } else if (playerHealth > 0) {
        SetPlayerHealth(0);
        GameEnd();
    }
}

void GameWithBoardController::EnemyTakeDamage(int amount, UnitBattler* source) {
    OnEnemyDamageRequested.Invoke(amount, source);
    if (isWallDamageForbidden) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayHit();
    auto announced = std::find_if(expectedDamagesToEnemy.begin(), expectedDamagesToEnemy.end(),
                                  [source](const ExpectedDamageData& d) { return d.source.Get() == source; });
    if (source && announced != expectedDamagesToEnemy.end()) expectedDamagesToEnemy.erase(announced);
    if (amount < enemyHealth) {
        SetEnemyHealth(enemyHealth - amount);
        OnWallDamage.Invoke(amount);
        HapticController::CauseHaptic(HapticTypes::Medium);
    } else if (enemyHealth > 0) {
        SetEnemyHealth(0);
        GameEnd();
    }
}

// ---- the end of a round

void GameWithBoardController::GameEnd() {
    if (enemyHealth > 0 && playerHealth > 0) return;
    if (isWallDamageForbidden) return;  // this round has already ended
    isWallDamageForbidden = true;
    _slowMotionTimer.Kill();  // the end's slow-down takes over the time scale
    if (GlobalUIManager* uiManager = GlobalUIManager::Instance()) uiManager->HideAllUI(false);
    if (GameWithBoardUI* hud = ui.Get()) hud->Show(false, false);
    if (BoardController* board = Board()) board->DeactivateLaneCameras();

    _endSequence.Kill();
    _endSequence = engine::NewSequence();
    _endSequence.SetUnscaled(true);
    _endSequence.Append(engine::TweenTimeScale(0.0f, 2.0f));
    if (CameraController* cameras = CameraController::Instance())
        cameras->ShakeCamera(GlobalConsts::shakeForceOnDefeat);
    HapticController::CauseHaptic(HapticTypes::Heavy);
    OnGameEnd.Invoke();

    LevelManager* levels = LevelManager::Instance();
    const int levelNumber = (levels ? levels->CurrentLevelInt() : -1) + 1;
    const int attempts = levels ? levels->Attempts() : 0;
    if (playerHealth <= 0) {
        AnalyticsEventSender::LevelFailed(levelNumber, attempts);
        OnDefeatImmediate.Invoke();
        WinComboAdjuster::DecreaseCombo();
        _endSequence.AppendCallback([this] { DefeatStep(); });
    } else {
        AnalyticsEventSender::LevelCompleted(levelNumber, attempts);
        OnVictoryImmediate.Invoke();
        WinComboAdjuster::IncreaseCombo();
        _endSequence.AppendCallback([this] { VictoryStep(); });
    }
    _endSequence.Play();
}

void GameWithBoardController::VictoryStep() {
    if (GameWithBoardUI* hud = ui.Get()) hud->ShowVictory(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundOnce(sound->VictorySound());
    SaveGame& save = MetaResourcesController::Save();
    LevelManager* levels = LevelManager::Instance();
    save.lastCompletedLevel = levels ? levels->CurrentLevelInt() : -1;
    save.attempts = 0;
    if (levels) levels->attempts = 0;
    MetaResourcesController::AskSave();
    if (_defaultChest) save.AddChest(*_defaultChest);
    MetaResourcesController::AskSave();
}

void GameWithBoardController::DefeatStep() {
    if (GameWithBoardUI* hud = ui.Get()) hud->ShowDefeat(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundOnce(sound->DefeatSound());
}

}  // namespace gumbrawl
