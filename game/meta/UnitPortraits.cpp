#include "game/meta/UnitPortraits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/scene/Template.h"
#include "game/core/BlorbCollectionController.h"
#include "game/meta/PrepareUnitModelBeforeRender.h"

namespace gumbrawl {
namespace {

// Where a portrait is posed for its one frame: far below the playing field.
constexpr glm::vec3 kRigPosition{0.0f, -5000.0f, 0.0f};
constexpr float kFieldOfView = 28.0f;
// Like the scene cameras the portrait camera looks along +z, a little from
// above, so the scene's sun lights the model's front; the model is turned
// round to face it, a touch to one side.
const glm::vec3 kViewDirection = glm::normalize(glm::vec3(0.0f, 0.3f, -1.0f));  // from the model to the camera
constexpr float kModelYaw = 200.0f;

// Places the camera along the view direction so the model fills the square
// picture with a small margin: the meshes' vertices are measured across and
// along the view, and the camera backs off until the widest side fits.
void Frame(engine::Camera& camera, engine::GameObject* model) {
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), kViewDirection));
    const glm::vec3 up = glm::cross(kViewDirection, right);
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());  // in (right, up, view)
    for (auto* r : model->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        if (!r->mesh) continue;
        const glm::mat4& m = r->transform()->localToWorldMatrix();
        for (const engine::Vertex& v : r->mesh->vertices) {
            const glm::vec3 p = glm::vec3(m * glm::vec4(v.position, 1.0f));
            const glm::vec3 q(glm::dot(p, right), glm::dot(p, up), glm::dot(p, kViewDirection));
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
    }
    if (lo.x > hi.x) return;  // nothing to frame
    const glm::vec3 mid = (lo + hi) * 0.5f;
    const glm::vec3 centre = right * mid.x + up * mid.y + kViewDirection * mid.z;
    const float halfDepth = (hi.z - lo.z) * 0.5f;
    const float tanHalf = std::tan(glm::radians(kFieldOfView) * 0.5f);
    // Fitted a little in front of the centre: parts nearer the camera look
    // bigger, and the widest ones (a weapon, a hat) rarely stand at the front.
    const float distance = std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f * 1.05f / tanHalf + halfDepth * 0.5f;
    camera.transform()->SetPosition(centre + kViewDirection * distance);
    camera.transform()->LookAt(centre);
    camera.nearClipPlane = std::max(0.05f, distance - halfDepth * 2.0f);
    camera.farClipPlane = distance + halfDepth * 2.0f + 1.0f;
}

}  // namespace

UnitPortraits::UnitPortraits(engine::World& world) : _world(world) {
    world.AddFrameStep(engine::FramePhase::Render, -50, [this] { DrawPending(); });
}

UnitPortraits& UnitPortraits::Current() { return engine::World::Current().Service<UnitPortraits>(); }

engine::Sprite UnitPortraits::Portrait(UnitClass unitClass) {
    engine::Sprite sprite;
    if (auto it = _textures.find(unitClass); it != _textures.end()) {
        sprite.texture = it->second->glTexture;
        return sprite;
    }
    if (!_world.Service<engine::RenderService>().gpuActive()) return sprite;
    const UnitMetadata* meta = BlorbCollectionController::Database().Find(unitClass);
    if (!meta || meta->Model().empty()) return sprite;
    auto texture = std::make_shared<engine::RenderTexture>(kPortraitPixels, kPortraitPixels);
    texture->EnsureCreated();
    _textures.emplace(unitClass, texture);
    _pending.push_back(unitClass);
    sprite.texture = texture->glTexture;
    return sprite;
}

std::shared_ptr<engine::RenderTexture> UnitPortraits::PortraitTexture(UnitClass unitClass) const {
    auto it = _textures.find(unitClass);
    return it == _textures.end() ? nullptr : it->second;
}

void UnitPortraits::DrawPending() {
    if (_pending.empty()) return;
    const auto pending = std::move(_pending);
    _pending.clear();
    const auto started = std::chrono::steady_clock::now();
    for (UnitClass c : pending) {
        try {
            Draw(c, _textures.at(c));
            ++_drawn;
        } catch (const std::exception& e) {
            engine::LogError("Portrait of {} not drawn: {}", ToString(c), e.what());
        }
    }
    _drawTime += std::chrono::steady_clock::now() - started;
}

void UnitPortraits::Draw(UnitClass unitClass, const std::shared_ptr<engine::RenderTexture>& target) {
    // A rig of its own for one frame: camera, preparer and model, gone again
    // before any other camera draws (also when drawing fails).
    struct Rig {
        engine::GameObject* root = engine::GameObject::Create("UnitPortraitRig");
        ~Rig() { engine::Object::DestroyImmediate(root); }
    } rig;
    rig.root->SetLayer(kUnitPortraitLayer);
    rig.root->transform()->SetPosition(kRigPosition);
    auto* preparer = rig.root->AddComponent<PrepareUnitModelBeforeRender>();
    preparer->forIcons = true;

    auto* camGo = engine::GameObject::Create("UnitPortraitCamera", rig.root->transform());
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->isMain = false;
    camera->fieldOfView = kFieldOfView;
    camera->cullingMask = 1u << kUnitPortraitLayer;
    camera->backgroundColor = {0, 0, 0, 0};
    camera->targetTexture = target;

    engine::GameObject* model =
        engine::Instantiate(BlorbCollectionController::Database().Find(unitClass)->Model(), rig.root->transform());
    preparer->Preprocess(model);
    model->transform()->SetLocalEulerAngles({0, kModelYaw, 0});
    model->SetLayerRecursively(kUnitPortraitLayer);
    Frame(*camera, model);
    _world.Service<engine::RenderService>().RenderCamera(*camera);
}

}  // namespace gumbrawl
