#pragma once
// The one place a lane unit's behaviour drives its model's Animator: walking
// speed, attacking, attack speed and the overlay states (celebration, custom
// loops, one-shots). Fades the attack layers in and out over time. A component
// on the unit's root; inert until Init(); its fades and delayed calls end with it.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "game/round/lanes/UnitAnimatorCustomState.h"

namespace gumbrawl {

class UnitAnimator : public engine::Behaviour {
public:
    static inline const int HASH_MOVE = engine::Animator::StringToHash("MoveSpeed");
    static inline const int HASH_ATTACK = engine::Animator::StringToHash("Attacking");
    static inline const int HASH_ALT_ATTACK = engine::Animator::StringToHash("AltAttacking");
    static inline const int HASH_ALT_ATTACK_2 = engine::Animator::StringToHash("AltAttacking2");
    static inline const int HASH_WIN = engine::Animator::StringToHash("Win");
    static inline const int HASH_RECRUITED = engine::Animator::StringToHash("Recruited");
    static inline const int HASH_ATTACK_SPEED = engine::Animator::StringToHash("AttackSpeed");
    static inline const int HASH_CUSTOM_LOOP_SPEED = engine::Animator::StringToHash("CustomLoopSpeed");
    static inline const int HASH_CUSTOM_ONESHOT = engine::Animator::StringToHash("CustomOneShot");
    static inline const int HASH_CUSTOM_ONESHOT_2 = engine::Animator::StringToHash("CustomOneShot2");
    static inline const int HASH_CUSTOM_ONESHOT_3 = engine::Animator::StringToHash("CustomOneShot3");
    static inline const int HASH_CUSTOM_LOOP = engine::Animator::StringToHash("CustomLoop");

    static constexpr const char* CustomOneShotName = "CustomOneShot";
    static constexpr const char* CustomOneShot2Name = "CustomOneShot2";
    static constexpr const char* CustomOneShot3Name = "CustomOneShot3";
    static constexpr const char* CustomLoopName = "CustomLoop";

    static constexpr int AttackLayer = 1;
    static constexpr int OverlayLayer = 2;

    // Editor settings (set by the content builder before the unit wakes).
    float _attackLayerWeightChangeTime = 0.5f;
    float _attackLayerDisableDelay = 1.0f;
    bool _overridedAttack = false;
    std::string _overridedAttackName;
    bool _overridedRun = false;

    // Finds the model's Animator among the children and fills the one-shot
    // table from the custom states it carries. Called by the behaviour's set-up.
    void Init();

    void SetMoveSpeed(float speed);
    // A repeated start while attacking keeps the attack (and its events) running.
    void SetIsAttacking(bool isAttacking);
    void SetAttackSpeed(float speed);
    void SetIsAltAttacking(bool value);
    void SetIsAltAttacking2(bool value);
    void SetCelebrating(bool isCelebrating);
    void Recruited();
    void SetCustomLoopState(bool value);
    void PlayCustomOneShot(int index);
    bool IsCustomOneShot(int index) const { return _currentOneShotIndex == index; }
    bool CanInterruptCurrentOneShot(int newOneShotIndex) const;

    bool IsAttacking() const { return _isAttacking; }
    bool IsAltAttacking() const { return _isAltAttacking; }
    bool IsAltAttacking2() const { return _isAltAttacking2; }
    float CurrentMoveSpeed() const { return _currentMoveSpeed; }
    // The model's engine animator (none before Init or when the model has none).
    engine::Animator* animator() const { return _animator.Get(); }
    // The custom state of the playing one-shot, or none.
    UnitAnimatorCustomState* CurrentOneShotState() const;
    int oneShotCount() const { return int(_oneShots.size()); }

    // Stops the running fade and fades `layer` to `newWeight` over the change time.
    void SetAttackLayerWeight(int layer, float newWeight);

private:
    struct OneShot {
        int hash = 0;
        std::string stateName;
    };
    void HandleAttack(int parameter, int layer, bool isAttacking);
    void CancelFades();
    engine::Routine FadeRoutine(int layer, float from, float to);
    UnitAnimatorCustomState* FindCustomState(const std::string& name) const;

    engine::Ref<engine::Animator> _animator;
    engine::RoutineHandle _setAttackWeightRoutine;
    engine::RoutineHandle _attackDelayedDisableRoutine;
    engine::RoutineHandle _oneShotEndRoutine;
    std::vector<OneShot> _oneShots;
    int _currentOneShotIndex = -1;
    bool _isAttacking = false;
    bool _isAltAttacking = false;
    bool _isAltAttacking2 = false;
    float _currentMoveSpeed = 0;
};

}  // namespace gumbrawl
