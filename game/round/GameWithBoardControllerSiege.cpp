// The round controller's siege: damage announced and dealt at the two walls,
// and the certain-victory finish (slow motion on the finishing lane's camera).
#include <algorithm>

#include "engine/camera/CameraBrain.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/round/CameraController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/UnitBattler.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/HapticController.h"
#include "game/ui/SoundManager.h"

namespace gumbrawl {

// Called ahead of the hit itself. The list holds damage announced but not yet dealt, and
// EnemyTakeDamage takes a source's entry out when its hit lands. With 10 health left,
// announcements of 4 and 6 add up to 10 and start the finish. Once victory is certain nothing more
// is recorded.
void GameWithBoardController::ExpectDamageEnemy(int amount, UnitBattler* source) {
    OnEnemyDamageExpected.Invoke(amount, source);
    if (isInevitableVictory) return;
    expectedDamagesToEnemy.push_back({amount, engine::Ref<UnitBattler>(source)});
    // Summed in a wider type so that many large announcements cannot overflow an int.
    long long announced = 0;
    for (const ExpectedDamageData& d : expectedDamagesToEnemy) announced += d.damage;
    if (announced >= enemyHealth) EnterInevitableVictory(source);
}

// Runs once per certain victory, as the flag set first makes ExpectDamageEnemy return early. From
// here PlayerTakeDamage no longer lowers the player's health, so the announced win cannot turn
// into a defeat before the last hit lands.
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
    // The scale shrinks as the blend grows, so about 0.1 seconds of game time pass during the
    // camera move: a blend of 2 seconds gives 0.05, and 2 * 0.05 = 0.1.
    engine::Time::SetTimeScale(0.1f / blend);
    _slowMotionTimer.Kill();
    engine::Sequence timer = engine::NewSequence();
    timer.AppendInterval(blend);
    timer.AppendCallback([] { engine::Time::SetTimeScale(1.0f); });
    // The interval is real time, matching the blend's length; on scaled time the slow motion would
    // stretch its own timer. The handle is kept so that GameEnd can kill it, or its callback would
    // set the scale back to 1 in the middle of the final slow-down.
    timer.SetUnscaled(true);
    _slowMotionTimer = timer;
}

// The request event fires even for hits that are then ignored. A hit equal to the health left is
// final: 10 damage at 10 health takes the second branch, sets 0 and ends the round without
// OnWallDamage.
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

// Unlike the player's wall, this one still takes damage after victory has become certain, because
// that is the hit that ends the round.
void GameWithBoardController::EnemyTakeDamage(int amount, UnitBattler* source) {
    OnEnemyDamageRequested.Invoke(amount, source);
    if (isWallDamageForbidden) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayHit();
    auto announced = std::find_if(expectedDamagesToEnemy.begin(), expectedDamagesToEnemy.end(),
                                  [source](const ExpectedDamageData& d) { return d.source.Get() == source; });
    // Removes one entry per hit, so a unit that announced twice keeps its second. The source check
    // matters because a null source would match an entry whose own reference reads null and erase
    // another unit's announcement.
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

}  // namespace gumbrawl
