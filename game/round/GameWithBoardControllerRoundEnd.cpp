// The end of a round: the round torn down when its state is left, and the
// round decided when a wall falls (slow-down, end screen, streak, rewards).
#include "engine/tween/Tweens.h"
#include "game/core/AnalyticsEventSender.h"
#include "game/core/MetaResourcesController.h"
#include "game/core/WinComboAdjuster.h"
#include "game/flow/LevelManager.h"
#include "game/round/BoardController.h"
#include "game/round/CameraController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/board/UnitGenerator.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/HapticController.h"
#include "game/ui/SoundManager.h"

namespace gumbrawl {

// Teardown on leaving the round. The wave timers go too, since a later callback would put an enemy
// on the wiped board. OnLevelEnded comes last, so its listeners run after the cleanup.
void GameWithBoardController::EndLevel() {
    SetIncomeActive(false);  // money comes in only during a round
    if (BoardController* board = Board()) board->WipeTheBoard();
    if (UnitGenerator* generator = UnitGenerator::Instance()) generator->PurgeGameUnits();
    StopSpawns();
    OnLevelEnded.Invoke();
}

// Called by both damage methods once a wall reaches 0. isWallDamageForbidden doubles as the
// "already ended" mark: it makes a second call return here and makes PlayerTakeDamage and
// EnemyTakeDamage ignore later hits, so the result and the rewards are settled once.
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
    // The sequence brings the time scale down to 0, so it has to run on unscaled time; on scaled
    // time it would slow itself down and not get to the callback appended below.
    _endSequence.SetUnscaled(true);
    _endSequence.Append(engine::TweenTimeScale(0.0f, 2.0f));
    if (CameraController* cameras = CameraController::Instance())
        cameras->ShakeCamera(GlobalConsts::shakeForceOnDefeat);
    HapticController::CauseHaptic(HapticTypes::Heavy);
    OnGameEnd.Invoke();

    LevelManager* levels = LevelManager::Instance();
    // Levels are counted from 0 inside and from 1 in analytics: index 4 is sent as 5. Without a
    // level manager -1 + 1 gives 0.
    const int levelNumber = (levels ? levels->CurrentLevelInt() : -1) + 1;
    const int attempts = levels ? levels->Attempts() : 0;
    // The player's wall is tested first, so a round with both walls at 0 counts as a defeat. The
    // event and the combo change happen at once, while the end screen waits for the two-second
    // slow-down to finish.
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
    // Must come before AddChest below: ShowVictory looks for the first empty chest slot, and with
    // the chest already stored it would point at the wrong slot or report the slots as full.
    if (GameWithBoardUI* hud = ui.Get()) hud->ShowVictory(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundOnce(sound->VictorySound());
    SaveGame& save = MetaResourcesController::Save();
    LevelManager* levels = LevelManager::Instance();
    // Stored as the index counted from 0, unlike the number sent to analytics; -1 stands for no
    // level manager.
    save.lastCompletedLevel = levels ? levels->CurrentLevelInt() : -1;
    // The attempt count lives both in the save and in the level manager, so both are reset
    // together.
    save.attempts = 0;
    if (levels) levels->attempts = 0;
    MetaResourcesController::AskSave();
    if (_defaultChest) save.AddChest(*_defaultChest);
    MetaResourcesController::AskSave();
}

// Only shows the outcome. The combo was already lowered in GameEnd, and the attempts are left as
// they are.
void GameWithBoardController::DefeatStep() {
    if (GameWithBoardUI* hud = ui.Get()) hud->ShowDefeat(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundOnce(sound->DefeatSound());
}

}  // namespace gumbrawl
