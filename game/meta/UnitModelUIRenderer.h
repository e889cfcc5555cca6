#pragma once
// The turning 3-D unit preview of the unit details screen: owns the preview
// camera (drawing only its own layer into a render texture) and the model
// parent, spawns the shown class's model there, spins it on horizontal drags
// and switches everything off again on DisableShowcase. It sits on the preview
// widget, so the UI event system hands it the widget's drags. Built with its
// camera rig by the preview content builder (BuildUnitPreview).
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RawImage.h"
#include "game/core/UnitAssets.h"
#include "game/meta/PrepareUnitModelBeforeRender.h"

namespace gumbrawl {

class UnitModelUIRenderer : public engine::Behaviour, public engine::IDragHandler {
public:
    // Raised with each drag event after the rotation was applied.
    engine::Event<const engine::PointerEventData&> OnPreviewDragged;

    // Scene references (set by the content builder before the component wakes).
    engine::Ref<engine::Transform> _modelParent;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<PrepareUnitModelBeforeRender> _modelPreparer;  // required
    // The widget showing the camera's texture: shown only while a model is.
    engine::Ref<engine::RawImage> _view;
    float _unitRotationSensivity = 0.5f;  // degrees of turn per pixel of horizontal drag
    float _unitRotationLerpSpeed = 7.0f;  // share of the remaining turn covered per second

    engine::Transform* ModelParent() const { return _modelParent.Get(); }
    engine::GameObject* Current() const { return _current.Get(); }
    float CurrentAngle() const { return _currentAngle; }
    float CurrentTargetAngle() const { return _currentTargetAngle; }
    // The preview camera's layer: the model and its parent are moved onto it.
    int PreviewLayer() const;

    // Shows this class's model (replacing the one shown); nothing without
    // metadata or a model in it.
    void ShowcaseUnit(const UnitMetadata* unitMData);
    // The same through the unit's class in the unit database.
    void ShowcaseUnit(const UnitData* unit);
    // Removes the model and switches the camera, the widget and the per-frame step off.
    void DisableShowcase();

    // Drag handlers: the widget's drags, and the same for bindings made in the scene.
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPreviewDrag(engine::PointerEventData& eventData) { OnDrag(eventData); }
    void OnPreviewPointerDrag(engine::PointerEventData& eventData) { OnDrag(eventData); }

    // Spawns an extra object under the shown model (destroyed with it); none
    // while no model is shown.
    engine::GameObject* InstantiateToShowcase(const engine::TemplateRef& objectTemplate);
    // Moves the camera to `newDistance` from the model parent along its current direction.
    void OverrideCameraDistance(float newDistance);

protected:
    void Awake() override;  // on creation: camera, widget and per-frame step off
    // Each frame while on: the shown angle follows the target (unscaled time),
    // and the camera's texture keeps the widget's pixel size.
    void Update() override;

private:
    static constexpr int kMaxTexturePixels = 1024;
    void SwitchOn(bool on);
    void FitTextureToView();
    void DestroyCurrent();
    void MoveToPreviewLayer(engine::GameObject* root) const;

    engine::Ref<engine::GameObject> _current;
    float _currentTargetAngle = 0.0f;
    float _currentAngle = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> _destroyWithCurrent;
};

}  // namespace gumbrawl
