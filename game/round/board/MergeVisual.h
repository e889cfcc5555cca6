#pragma once
// The visible part of a board unit: carries the class model, lifts it over a
// mergeable partner, plays "Holding", "Ready" and "Recruited", drives the
// highlight and owns the unit's HUD stat label (kept just above the head of
// the unit on its cell). Grows the model a step per star level and tells the
// scene wiring (`_onLevelShown`) so it can dress the star tier. Lives in the
// unit's children; levels given here are zero-based.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Template.h"
#include "game/round/board/UnitUIStats.h"
#include "libs/activatable/Activatable.h"

namespace gumbrawl {

class MergeVisual : public engine::Behaviour {
public:
    MergeVisual() { _highlightMaterials.reserve(4); }  // room made with the unit
    // Editor fields.
    engine::AnimatorControllerPtr _animator;  // given to the model's animator
    engine::TemplateRef _statsTemplate;       // a UnitUIStats label
    glm::vec2 _uiStatsUnitOffset{0.0f};       // screen offset of the label, pixels
    float _uiStatsWorldHeight = 0.1f;         // the label's anchor over the model's head, world units
    float _sizeStepPerLevel = 0.0f;           // the model grows by this share per star level
    engine::SceneEvent<int> _onLevelShown;    // zero-based level, after each SetLevel
    engine::Ref<Tovik::Activatable::Activatable> _onMerged;
    float _readyToMergeHeight = 2.0f;
    float _changeHeightSpeed = 10.0f;
    float _highlightEnableTime = 0.5f;
    std::vector<engine::MaterialPtr> _highlightMaterials;  // their "_HighlightAmount" is driven

    const engine::Bounds& LocalBounds() const { return _localBounds; }
    // The model's animator (the first one below the visual, inactive included).
    engine::Animator* ModelAnimator() const { return _modelAnimator.Get(); }
    // Where the label is anchored; the visual itself while unset.
    engine::GameObject* StatsWorldPivot() const;
    UnitUIStats* UIStats() const { return _uiStats.Get(); }
    bool IsHolding() const { return _isHolding; }
    glm::vec3 TargetHeight() const { return _targetHeight; }
    float CurrentHighlightAmount() const { return _currentHighlightAmount; }
    // The model's height over the visual at the current star size (world units).
    float HeadHeight() const;
    // The world point the label stands on: over the head above the pivot.
    glm::vec3 StatsAnchorPoint() const;
    // Shows the label at once (a merge's new level needs no start-up wait).
    void ShowStatsNow();

    // After the class model has been placed under the visual.
    void InitOutsideThings();
    void CreateLocalBounds();
    void Initialize(int level, engine::Transform* statsParent);
    void CreateStats();
    void SetLevel(int level);
    // Removes the label (it lives under the HUD, not under the unit).
    void BeforeDestroy();
    void Merged();
    void Recruited();
    void SetIsHolding(bool isHolding);
    void SetIsHovered(bool isHovered);
    // The held unit lifts its model; the receiving unit plays "Ready".
    void SetIsReadyToMerge(bool isReady, bool isDragged);
    void ChangeHeight(float newHeight);
    void SetStatsWorldPivot(engine::GameObject* newPivot);
    void UpdateStatsPosition();
    void SetIsHighlightEnabled(bool enabled);
    void UpdateHighlightByAmount();

protected:
    // First frame: the start-up routine (label shown 0.5 s after the first frame).
    void Start() override;
    // Each frame (Update, scaled time): the lift glide.
    void Update() override;
    // After the camera has moved (LateUpdate): the label stays over the head.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
    engine::Routine LerpHighlightAmount(float endValue);
    void SetStatsVisible(bool visible);

    glm::vec3 _targetHeight{0.0f};
    engine::Ref<engine::Transform> _statsParent;
    engine::Ref<UnitUIStats> _uiStats;
    bool _isHolding = false;
    int _unitLevel = 0;
    int _shownLevel = 0;
    float _modelHeight = 1.0f;
    bool _statsShown = false;
    float _currentHighlightAmount = 0.0f;
    engine::RoutineHandle _highlightLerpRoutine;
    engine::Bounds _localBounds;
    engine::Ref<engine::Animator> _modelAnimator;
    engine::Ref<engine::GameObject> _statsWorldPivot;
};

}  // namespace gumbrawl
