#include "game/meta/UnitModelUIRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BlorbCollectionController.h"

namespace gumbrawl {
namespace {

// Turn about the vertical axis, in degrees: where the rotation takes +z.
float YawOf(const glm::quat& rotation) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

}  // namespace

void UnitModelUIRenderer::Awake() { SwitchOn(false); }

int UnitModelUIRenderer::PreviewLayer() const { return _camera ? _camera->gameObject()->layer() : 0; }

void UnitModelUIRenderer::SwitchOn(bool on) {
    if (_camera) _camera->SetEnabled(on);
    if (_view) _view->SetEnabled(on);
    SetEnabled(on);
}

void UnitModelUIRenderer::ShowcaseUnit(const UnitMetadata* unitMData) {
    if (!unitMData || unitMData->Model().empty()) return;
    SwitchOn(true);
    DestroyCurrent();
    engine::GameObject* model = engine::Instantiate(unitMData->Model(), _modelParent.Get());
    _current = model;
    _modelPreparer->Preprocess(model);
    if (_modelParent) _modelParent->gameObject()->SetLayer(PreviewLayer());
    MoveToPreviewLayer(model);
    _currentTargetAngle = _currentAngle = YawOf(model->transform()->localRotation());
}

void UnitModelUIRenderer::ShowcaseUnit(const UnitData* unit) {
    if (!unit) return;
    ShowcaseUnit(BlorbCollectionController::Database().Find(unit->GetUnitClass()));
}

void UnitModelUIRenderer::DisableShowcase() {
    DestroyCurrent();
    SwitchOn(false);
}

void UnitModelUIRenderer::DestroyCurrent() {
    // Hidden at once so the camera never draws the old model beside the new
    // one in the frame before the destruction takes effect.
    for (auto& extra : _destroyWithCurrent)
        if (extra) {
            extra->SetActive(false);
            Destroy(extra.Get());
        }
    _destroyWithCurrent.clear();
    if (_current) {
        _current->SetActive(false);
        Destroy(_current.Get());
    }
    _current = nullptr;
}

void UnitModelUIRenderer::Update() {
    FitTextureToView();
    if (!_current) return;
    const float t = std::clamp(_unitRotationLerpSpeed * engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
    const float left = _currentTargetAngle - _currentAngle;
    // The last hundredth of a degree is taken in one go: the easing alone would
    // creep on through ever smaller turns and the picture would never rest.
    _currentAngle = std::abs(left) < 0.01f ? _currentTargetAngle : _currentAngle + left * t;
    _current->transform()->SetLocalEulerAngles({0.0f, _currentAngle, 0.0f});
}

void UnitModelUIRenderer::OnDrag(engine::PointerEventData& eventData) {
    _currentTargetAngle += eventData.delta.x * _unitRotationSensivity;
    OnPreviewDragged.Invoke(eventData);
}

engine::GameObject* UnitModelUIRenderer::InstantiateToShowcase(const engine::TemplateRef& objectTemplate) {
    if (!_current) return nullptr;
    engine::GameObject* extra = engine::Instantiate(objectTemplate, _current->transform());
    _destroyWithCurrent.emplace_back(extra);
    MoveToPreviewLayer(extra);
    return extra;
}

void UnitModelUIRenderer::OverrideCameraDistance(float newDistance) {
    if (!_camera) return;
    engine::Transform* target = _current ? _current->transform() : _modelParent.Get();
    if (!target) return;
    engine::Transform* cam = _camera->transform();
    const glm::vec3 centre = target->position();
    glm::vec3 direction = cam->position() - centre;
    direction = glm::length(direction) > 1e-6f ? glm::normalize(direction) : -cam->forward();
    cam->SetPosition(centre + direction * newDistance);
}

void UnitModelUIRenderer::FitTextureToView() {
    // One texture pixel per screen pixel of the widget (capped), so the
    // model is as sharp as the screen and costs no more than it shows.
    engine::RenderTexture* texture = _camera ? _camera->targetTexture.get() : nullptr;
    if (!texture || !_view) return;
    const glm::vec2 shown = _view->rectTransform()->screenRect().size();
    const int width = std::clamp(int(std::lround(shown.x)), 1, kMaxTexturePixels);
    const int height = std::clamp(int(std::lround(shown.y)), 1, kMaxTexturePixels);
    if (width != texture->width() || height != texture->height()) texture->Resize(width, height);
}

void UnitModelUIRenderer::MoveToPreviewLayer(engine::GameObject* root) const {
    // The whole hierarchy, not only the renderers: shadows and effects under
    // the model belong to the preview as well.
    if (root) root->SetLayerRecursively(PreviewLayer());
}

}  // namespace gumbrawl
