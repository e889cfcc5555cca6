/*
 * Animates a board unit's visual and keeps its stat label over its head. InitOutsideThings
 * measures the model, Initialize creates the label hidden, and SetLevel rescales the model and
 * refreshes the label. StartUp gathers the highlight materials and, after a pause, reveals the
 * label unless the unit is held. ChangeHeight and SetIsReadyToMerge store a target that Update
 * glides to, while LateUpdate re-places the label as long as _statsShown is set. Highlight changes
 * run as a routine that writes one amount to the gathered materials.
 */
#include "game/round/board/MergeVisual.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Awaitables.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/round/board/UnitRenderers.h"
#include "game/round/board/UnitUIStats.h"

namespace gumbrawl {

namespace {
const glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
}

engine::GameObject* MergeVisual::StatsWorldPivot() const {
    if (auto* pivot = _statsWorldPivot.Get()) return pivot;
    return gameObject();
}

// Call this before SetLevel scales the model: HeadHeight multiplies the growth into _modelHeight,
// so measuring an already grown model would count the growth twice.
void MergeVisual::InitOutsideThings() {
    _modelAnimator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (auto* animator = _modelAnimator.Get(); animator && _animator) animator->SetController(_animator);
    CreateLocalBounds();
    // Top of the bounds relative to the visual: centre 1.5, half-height 0.9 and a visual at y 0.5
    // give 1.9. With a zero extent the previous height stays, 1 by default.
    if (_localBounds.extents.y > 0.0f)
        _modelHeight = _localBounds.center.y + _localBounds.extents.y - transform()->position().y;
}

namespace {
// Made once: a name built from a literal on every call would allocate.
const std::string kHighlightAmount = UnitRenderers::HighlightAmountParam;
const std::string& HighlightKeyword() {
    static const std::string keyword = UnitRenderers::HighlightActiveKeyword;
    return keyword;
}
engine::Transform* ModelOf(engine::Transform* visual) {
    return visual->childCount() > 0 ? visual->GetChild(0) : nullptr;
}
}  // namespace

// A model height of 1.8, a step of 0.1 and level 2 give 1.8 * 1.2 = 2.16.
float MergeVisual::HeadHeight() const { return _modelHeight * (1.0f + _sizeStepPerLevel * float(_shownLevel)); }

glm::vec3 MergeVisual::StatsAnchorPoint() const {
    return StatsWorldPivot()->transform()->position() + kWorldUp * (HeadHeight() + _uiStatsWorldHeight);
}

void MergeVisual::ShowStatsNow() {
    if (_isHolding) return;
    UpdateStatsPosition();
    SetStatsVisible(true);
}

// Despite the name, the box is in world space. If no enabled renderer has a mesh, the previous
// bounds stay.
void MergeVisual::CreateLocalBounds() {
    bool any = false;
    glm::vec3 mn{0.0f}, mx{0.0f};
    gameObject()->ForEachInChildren<engine::MeshRenderer>([&](engine::MeshRenderer* renderer) {
        if (!renderer->enabled() || !renderer->mesh) return;
        const engine::MeshBounds b = renderer->worldBounds();
        // The first box replaces the zero start values, which would otherwise stretch the result
        // to the world origin.
        mn = any ? glm::min(mn, b.min) : b.min;
        mx = any ? glm::max(mx, b.max) : b.max;
        any = true;
    });
    if (any) _localBounds = engine::Bounds::FromMinMax(mn, mx);
}

void MergeVisual::Initialize(int level, engine::Transform* statsParent) {
    _unitLevel = level;
    _statsParent = statsParent;
    CreateStats();
}

void MergeVisual::CreateStats() {
    if (!_statsTemplate) return;
    auto* label = engine::InstantiateAs<UnitUIStats>(_statsTemplate, _statsParent.Get());
    _uiStats = label;
    if (!label) return;
    label->SetUnitData(_unitLevel);
    label->SetVisible(false);
}

// A negative level is clamped for the size only; the label and the event receive it as given. The
// scale is computed from the level, not multiplied onto the old one, so repeating a call does not
// grow the model further.
void MergeVisual::SetLevel(int level) {
    if (auto* label = _uiStats.Get()) label->SetUnitData(level);
    _shownLevel = std::max(level, 0);
    if (engine::Transform* model = ModelOf(transform()); model && _sizeStepPerLevel != 0.0f)
        model->SetLocalScale(glm::vec3(1.0f + _sizeStepPerLevel * float(_shownLevel)));
    _onLevelShown.Invoke(level);
    UpdateStatsPosition();
}

// Clearing the reference makes a second call harmless, as when OnDestroy follows an earlier
// explicit call.
void MergeVisual::BeforeDestroy() {
    if (auto* label = _uiStats.Get()) engine::Object::Destroy(label->gameObject());
    _uiStats = nullptr;
}

void MergeVisual::Merged() {
    Recruited();
    if (auto* effect = _onMerged.Get()) effect->SetActive(true);
}

void MergeVisual::Recruited() {
    if (auto* animator = _modelAnimator.Get()) animator->SetTrigger("Recruited");
}

void MergeVisual::SetIsHolding(bool isHolding) {
    _isHolding = isHolding;
    SetStatsVisible(!isHolding);
    if (!isHolding) UpdateStatsPosition();
    if (auto* animator = _modelAnimator.Get()) animator->SetBool("Holding", isHolding);
}

void MergeVisual::SetIsHovered(bool isHovered) {
    SetStatsVisible(!isHovered);
    if (!isHovered) UpdateStatsPosition();
}

void MergeVisual::SetIsReadyToMerge(bool isReady, bool isDragged) {
    if (isDragged) {
        _targetHeight = kWorldUp * (isReady ? _readyToMergeHeight : 0.0f);
    } else if (auto* animator = _modelAnimator.Get()) {
        animator->SetBool("Ready", isReady);
    }
}

void MergeVisual::ChangeHeight(float newHeight) { _targetHeight = kWorldUp * newHeight; }

void MergeVisual::SetStatsWorldPivot(engine::GameObject* newPivot) {
    _statsWorldPivot = newPivot;
    UpdateStatsPosition();
}

void MergeVisual::UpdateStatsPosition() {
    auto* label = _uiStats.Get();
    auto* camera = engine::Camera::main();
    if (!label || !camera) return;
    const glm::vec3 screen = camera->WorldToScreenPoint(StatsAnchorPoint());
    label->PlaceAtScreenPoint({screen.x + _uiStatsUnitOffset.x, screen.y + _uiStatsUnitOffset.y, screen.z});
}

// The running fade is stopped first, since two routines would write the same amount each frame.
// The new one starts from the amount reached so far, so a reversal does not jump.
void MergeVisual::SetIsHighlightEnabled(bool enabled) {
    if (_highlightLerpRoutine.IsValid() && !_highlightLerpRoutine.IsDone()) StopRoutine(_highlightLerpRoutine);
    _highlightLerpRoutine = StartRoutine(LerpHighlightAmount(enabled ? 1.0f : 0.0f));
}

void MergeVisual::UpdateHighlightByAmount() {
    for (auto& material : _highlightMaterials)
        if (material) material->SetFloat(kHighlightAmount, _currentHighlightAmount);
}

void MergeVisual::Start() { StartRoutine(StartUp()); }

void MergeVisual::Update() {
    const glm::vec3 p = transform()->localPosition();
    // The target has only a height, so any local x or z offset glides back to zero too.
    const glm::vec3 d = _targetHeight - p;
    if (d == glm::vec3(0.0f)) return;  // at rest: the model's transforms stay clean
    // Covers a share of the remaining distance: 0.02 s at speed 10 is a fifth per frame. The clamp
    // keeps a long frame from overshooting, and within 0.0001 units the position snaps so that the
    // early return can take effect.
    const float k = std::clamp(engine::Time::deltaTime() * _changeHeightSpeed, 0.0f, 1.0f);
    transform()->SetLocalPosition(glm::dot(d, d) < 1e-8f ? _targetHeight : p + d * k);
}

void MergeVisual::LateUpdate() {
    if (_statsShown) UpdateStatsPosition();
}

void MergeVisual::OnDestroy() { BeforeDestroy(); }

void MergeVisual::SetStatsVisible(bool visible) {
    _statsShown = visible;
    if (auto* label = _uiStats.Get()) label->SetVisible(visible);
}

engine::Routine MergeVisual::StartUp() {
    co_await engine::NextFrame{};
    // The model's skin materials (the renderers' own copies, so that one
    // unit's highlight leaves the others alone).
    // A painted body holds the shared skin of its colour, so the copy comes
    // from its recolorer; a keyword or amount set on the shared skin would
    // light every unit of that colour.
    _highlightMaterials.clear();
    if (auto* hub = gameObject()->GetComponentInChildren<UnitRenderers>(true); hub && hub->Recolorer()) {
        hub->Recolorer()->AppendRecoloredMaterials(_highlightMaterials, HighlightKeyword());
        // Null entries must go, because the keyword loop below dereferences each material
        // unchecked.
        std::erase(_highlightMaterials, nullptr);
    } else {
        for (auto* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
            if (renderer->gameObject()->name() == "Body" && !renderer->sharedMaterials.empty())
                _highlightMaterials.push_back(renderer->materials().front());
    }
    for (auto& material : _highlightMaterials) material->EnableKeyword(HighlightKeyword());
    co_await engine::WaitForSeconds(0.5f);
    // A unit picked up during the pause keeps its label hidden; SetIsHolding(false) shows it on
    // release.
    if (_uiStats && !_isHolding) {
        UpdateStatsPosition();
        SetStatsVisible(true);
    }
}

// The fade takes _highlightEnableTime whatever the distance, so going from 0.5 to 1 lasts as long
// as going from 0 to 1.
engine::Routine MergeVisual::LerpHighlightAmount(float endValue) {
    const float start = _currentHighlightAmount;
    float t = 0.0f;
    _currentHighlightAmount = start;
    UpdateHighlightByAmount();
    co_await engine::NextFrame{};
    while (true) {
        t += engine::Time::deltaTime() / _highlightEnableTime;
        // The exact end value is written here, so the overshoot of the last step never reaches the
        // materials.
        if (t > 1.0f) {
            _currentHighlightAmount = endValue;
            UpdateHighlightByAmount();
            co_return;
        }
        _currentHighlightAmount = start + (endValue - start) * t;
        UpdateHighlightByAmount();
        co_await engine::NextFrame{};
    }
}

}  // namespace gumbrawl
