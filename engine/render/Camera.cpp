#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/InlineList.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"

#include <vector>

namespace engine {

namespace {

// The enabled cameras of a world, so that main() (asked by every on-screen
// label each frame) need not walk the scene when one camera is tagged main.
struct EnabledCameras {
    explicit EnabledCameras(World&) {}
    std::vector<Camera*> list;
};

// True when `a` comes before `b` in a scene walk (scenes in load order, each
// depth first from its roots); false for the same object.
bool EarlierInScene(const World& world, GameObject* a, GameObject* b) {
    if (a->scene() != b->scene()) {
        for (const auto& scene : world.scenes()) {
            if (scene.get() == a->scene()) return true;
            if (scene.get() == b->scene()) return false;
        }
        return false;
    }
    InlineList<GameObject*, 16> pathA, pathB;  // object up to its root
    for (GameObject* g = a; g; g = g->parentObject()) pathA.push_back(g);
    for (GameObject* g = b; g; g = g->parentObject()) pathB.push_back(g);
    size_t i = pathA.size(), j = pathB.size();
    while (i > 0 && j > 0 && pathA[i - 1] == pathB[j - 1]) --i, --j;
    if (i == 0 || j == 0) return i == 0 && j > 0;  // an ancestor comes first
    return pathA[i - 1]->SiblingIndex() < pathB[j - 1]->SiblingIndex();
}

}  // namespace

Camera* Camera::main() {
    World& world = World::Current();
    Camera* only = nullptr;
    int candidates = 0;
    if (auto* enabled = world.FindService<EnabledCameras>())
        for (Camera* c : enabled->list)
            if (c->isMain && c->isActiveAndEnabled()) {
                only = c;
                ++candidates;
            }
    if (candidates == 1) return only;
    if (candidates > 1) {
        // Several: the first in scene order, found among them rather than by
        // walking the whole scene (every on-screen label asks each frame).
        Camera* first = nullptr;
        for (Camera* c : world.Service<EnabledCameras>().list) {
            if (!c->isMain || !c->isActiveAndEnabled()) continue;
            const Scene* scene = c->gameObject()->scene();
            if (!scene || !scene->isLoaded()) continue;
            if (!first || EarlierInScene(world, c->gameObject(), first->gameObject())) first = c;
        }
        if (first) return first;
    }
    // None listed (one may still be waiting for its build to end): the first
    // one in scene order, as a scene walk finds it.
    for (Camera* c : world.FindObjectsOfType<Camera>())
        if (c->isMain && c->isActiveAndEnabled()) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::allEnabled() { return World::Current().Service<EnabledCameras>().list; }

void Camera::OnEnable() { World::Current().Service<EnabledCameras>().list.push_back(this); }

void Camera::OnDisable() {
    World* world = World::CurrentOrNull();
    auto* enabled = world ? world->FindService<EnabledCameras>() : nullptr;
    if (!enabled) return;
    std::erase(enabled->list, this);
}

glm::vec2 Camera::pixelSize() const {
    if (targetTexture) return {float(targetTexture->width()), float(targetTexture->height())};
    const World& w = World::Current();
    return {float(w.screenWidth()), float(w.screenHeight())};
}

float Camera::aspect() const {
    if (_aspectOverride > 0.0f) return _aspectOverride;
    const glm::vec2 size = pixelSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // The world is left-handed (x right, y up, z forward, like the authoring
    // tools' convention); GL view space looks down -z, so mirror z. The mirror
    // also turns triangle winding around, which the GL backend accounts for.
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    const Transform* t = transform();
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return flip * glm::inverse(world);
}

glm::mat4 Camera::viewProjectionMatrix() const {
    const ProjectionKey key{transform()->version(), fieldOfView, aspect(), nearClipPlane, farClipPlane};
    if (!_viewProjectionValid || !(key == _viewProjectionKey)) {
        _viewProjection = projectionMatrix() * viewMatrix();
        _viewProjectionKey = key;
        _viewProjectionValid = true;
    }
    return _viewProjection;
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    const glm::vec2 size = pixelSize();
    const glm::vec2 ndc = {2.0f * screenPoint.x / size.x - 1.0f, 2.0f * screenPoint.y / size.y - 1.0f};
    const glm::mat4 inv = glm::inverse(viewProjectionMatrix());
    glm::vec4 nearP = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearP /= nearP.w;
    farP /= farP.w;
    return Ray{glm::vec3(nearP), glm::normalize(glm::vec3(farP - nearP))};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1.0f);
    const glm::vec2 size = pixelSize();
    const float w = clip.w;
    const glm::vec2 ndc = std::abs(w) > 1e-9f ? glm::vec2(clip) / w : glm::vec2(0.0f);
    const float distance = glm::dot(world - transform()->position(), transform()->forward());
    return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, distance};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Ray ray = ScreenPointToRay({screen.x, screen.y});
    // The ray starts at the near plane; scale so that z is the depth along forward.
    const float cosine = glm::dot(ray.direction, transform()->forward());
    const glm::vec3 eye = transform()->position();
    return eye + ray.direction * (cosine > 1e-6f ? screen.z / cosine : screen.z);
}

}  // namespace engine
