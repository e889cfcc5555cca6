#include "game/content/ShowcaseScene.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneAsset.h"
#include "engine/scene/Template.h"
#include "game/content/UnitModels.h"
#include "game/core/GlobalConsts.h"
#include "game/round/board/AllegianceRecolorer.h"
#include "game/round/lanes/UnitAnimator.h"

namespace gumbrawl {

namespace {

using engine::Color;
using engine::GameObject;

constexpr int kClasses = 8;
constexpr int kColours = 7;  // five lineup slots, enemy, neutral
constexpr float kSpacingX = 1.8f;
constexpr float kSpacingZ = 1.7f;

enum class Act { Idle, Walk, Attack };

Act ActOf(int i) { return Act((i + i / kClasses) % 3); }

// The round's per-side table as a lane unit gets it: the unit's slot colour
// for PLAYER, the enemy and neutral skins for the others.
AllegianceRecolorer::MaterialTable TableFor(int colour) {
    const int slot = colour < 5 ? colour : 0;
    return {{AllegianceType::PLAYER, UnitPalette::SlotSkinId(slot)},
            {AllegianceType::ENEMY, UnitPalette::EnemySkinId()},
            {AllegianceType::NEUTRAL, UnitPalette::NeutralSkinId()}};
}

AllegianceType SideOf(int colour) {
    return colour < 5 ? AllegianceType::PLAYER : colour == 5 ? AllegianceType::ENEMY : AllegianceType::NEUTRAL;
}

// Plays the acts and the deaths: every `deathInterval` seconds the next idle
// or walking unit bursts in a splash of its skin colours and comes back 1.2 s
// later. Scaled time; everything it made goes with the scene.
class ShowcaseDirector : public engine::Behaviour {
public:
    struct Performer {
        engine::Ref<GameObject> unit;
        engine::Ref<UnitAnimator> animator;
        engine::Ref<AllegianceRecolorer> recolorer;
        Act act = Act::Idle;
        float backAt = -1.0f;  // show time at which a dead unit returns
    };
    std::vector<Performer> performers;
    float deathInterval = 0.6f;
    float firstDeath = 0.5f;

protected:
    void Start() override {
        for (Performer& p : performers) Perform(p);
        _nextDeath = firstDeath;
    }

    void Update() override {
        _clock += engine::Time::deltaTime();
        for (Performer& p : performers)
            if (p.backAt >= 0 && _clock >= p.backAt && p.unit) {
                p.backAt = -1;
                p.unit->SetActive(true);
                Perform(p);
            }
        for (auto& s : _splashes)
            if (s.go && _clock >= s.until) GameObject::Destroy(s.go.Get());
        std::erase_if(_splashes, [](const Splash& s) { return !s.go || s.go->IsDestroyPending(); });
        if (deathInterval <= 0 || _clock < _nextDeath || performers.empty()) return;
        _nextDeath += deathInterval;
        for (size_t tries = 0; tries < performers.size(); ++tries) {
            Performer& p = performers[_nextVictim];
            _nextVictim = (_nextVictim + 7) % int(performers.size());
            if (p.act != Act::Attack && p.backAt < 0 && p.unit) {
                Kill(p);
                break;
            }
        }
    }

private:
    struct Splash {
        engine::Ref<GameObject> go;
        float until = 0;
    };

    void Perform(Performer& p) {
        UnitAnimator* a = p.animator.Get();
        if (!a) return;
        a->SetAttackSpeed(1.0f);
        a->SetMoveSpeed(p.act == Act::Walk ? 0.9f : 0.0f);
        a->SetIsAttacking(false);
        if (p.act == Act::Attack) a->SetIsAttacking(true);
    }

    void Kill(Performer& p) {
        const glm::vec3 at = p.unit->transform()->position() + glm::vec3(0, 0.5f, 0);
        Color from(1.0f), to(1.0f);
        if (p.recolorer && p.recolorer->SkinMaterial) {
            from = p.recolorer->SkinMaterial->GetColor("_StartColor");
            to = p.recolorer->SkinMaterial->GetColor("_EndColor");
        }
        p.unit->SetActive(false);
        p.backAt = _clock + 1.2f;

        engine::World& world = engine::World::Current();
        world.BeginBuild(gameObject()->scene());
        auto* go = GameObject::Create("DeathSplash", transform());
        go->transform()->SetPosition(at);
        auto* splash = go->AddComponent<engine::ParticleSystem>();
        splash->startColor = glm::mix(from, to, 0.35f + 0.3f * float(_kills % 3) / 2.0f);
        splash->burstCount = 26;
        splash->startSpeed = {2.5f, 4.5f};
        splash->startSize = {0.18f, 0.34f};
        splash->startLifetime = {0.6f, 0.9f};
        splash->coneAngle = 70.0f;
        splash->startRotation = {-180.0f, 180.0f};
        world.EndBuild();
        _splashes.push_back({go, _clock + 1.0f});
        ++_kills;
    }

    std::vector<Splash> _splashes;
    float _clock = 0.0f;
    float _nextDeath = 0.0f;
    int _nextVictim = 3;
    int _kills = 0;
};

// Soft two-tone tiles, one per unit place (the texture repeats every two).
// The ground is flat, so its light is the same everywhere: an unlit material
// in the lit colour looks the same as the toon ramp and costs far less.
engine::MaterialPtr GroundMaterial() {
    static engine::MaterialPtr m = [] {
        auto tiles = std::make_shared<engine::Texture2D>(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool dark = (x < 8) != (y < 8);
                tiles->SetPixel(x, y, dark ? glm::u8vec4(222, 232, 214, 255) : glm::u8vec4(255, 255, 255, 255));
            }
        tiles->Apply();
        auto mat = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"), "ShowcaseGround");
        mat->SetColor({0.69f, 0.86f, 0.55f, 1});
        mat->SetTexture("_MainTex", tiles);
        mat->renderQueue = 2450;  // after the units: the ground they cover is never shaded
        return mat;
    }();
    return m;
}

// A flat ground of `size` whose texture coordinates count unit places, so
// that tile (0, 0) sits under the first unit at `firstPlace`.
engine::MeshPtr GroundMesh(glm::vec2 size, glm::vec3 centre, glm::vec3 firstPlace) {
    const engine::MeshPtr quad = engine::Primitives::Quad(size);
    auto mesh = std::make_shared<engine::Mesh>();  // a new mesh (own GPU buffers), not a copy
    mesh->name = "ShowcaseGround";
    mesh->vertices = quad->vertices;
    mesh->submeshes = quad->submeshes;
    for (engine::Vertex& v : mesh->vertices) {
        const glm::vec3 world = v.position + centre - firstPlace;
        v.uv = glm::vec2(world.x / kSpacingX, world.z / kSpacingZ) * 0.5f + 0.25f;
    }
    mesh->MarkChanged();
    return mesh;
}

// Frames the grid from the front and above, looking down 40 degrees: the
// nearest distance at which every unit fits a portrait screen, centred.
void PlaceCamera(engine::Camera& camera, float width, float depth) {
    const float pitch = glm::radians(40.0f);
    const glm::vec3 back(0, std::sin(pitch), -std::cos(pitch));
    camera.SetAspect(540.0f / 960.0f);  // the portrait window the show is made for
    std::vector<glm::vec3> corners;
    for (float x : {-width * 0.5f - 0.8f, width * 0.5f + 0.8f})
        for (float z : {-0.8f, depth + 0.8f})
            for (float y : {0.0f, 1.4f}) corners.emplace_back(x, y, z);
    // Screen extent of the corners in normalised device units; false when one is behind the camera.
    auto extent = [&](glm::vec3 target, float distance, glm::vec2& low, glm::vec2& high) {
        camera.transform()->SetPosition(target + back * distance);
        camera.transform()->LookAt(target);
        const glm::mat4 vp = camera.viewProjectionMatrix();
        low = glm::vec2(1e9f);
        high = glm::vec2(-1e9f);
        for (const glm::vec3& c : corners) {
            const glm::vec4 clip = vp * glm::vec4(c, 1.0f);
            if (clip.w < 0.5f) return false;
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            low = glm::min(low, ndc);
            high = glm::max(high, ndc);
        }
        return true;
    };
    const glm::vec3 centre(0, 0.5f, depth * 0.5f);
    glm::vec3 target = centre;
    glm::vec2 low, high;
    float distance = 4.0f;
    for (; distance < 400.0f; distance += 0.25f) {
        // Centre vertically by sliding the target along the ground, then check the fit.
        target = centre;
        bool seen = true;
        for (int i = 0; i < 12 && seen; ++i) {
            seen = extent(target, distance, low, high);
            target.z += glm::clamp((high.y + low.y) * 0.5f, -0.5f, 0.5f) * (depth + 2.0f) * 0.5f;
        }
        if (seen && extent(target, distance, low, high) && high.x - low.x < 1.9f && high.y - low.y < 1.7f) break;
    }
    camera.ResetAspect();
    camera.farClipPlane = distance * 3.0f + depth;
}

}  // namespace

int ShowcaseColourOf(int unitIndex) { return (unitIndex / kClasses) % kColours; }

GameObject* BuildShowcase(const ShowcaseSettings& settings) {
    const int count = std::max(0, settings.units);
    const int columns = std::max(1, settings.columns);
    const int rows = std::max(1, (count + columns - 1) / columns);
    const float width = float(columns - 1) * kSpacingX;
    const float depth = float(rows - 1) * kSpacingZ;

    auto* root = GameObject::Create("Showcase");
    auto* director = root->AddComponent<ShowcaseDirector>();
    director->deathInterval = settings.deathInterval;
    director->firstDeath = settings.firstDeath;

    auto* camGo = GameObject::Create("ShowcaseCamera", root->transform());
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->fieldOfView = 38.0f;
    camera->backgroundColor = {0.62f, 0.8f, 0.9f, 1};
    PlaceCamera(*camera, width, depth);

    auto* sun = GameObject::Create("Sun", root->transform());
    sun->transform()->LookAt(glm::vec3(-0.35f, -1.0f, 0.55f));
    auto* light = sun->AddComponent<engine::DirectionalLight>();
    light->shadowGroundHeight = 0.0f;

    auto* ground = GameObject::Create("Ground", root->transform());
    const glm::vec3 groundCentre(0, 0, depth * 0.5f + 10.0f);
    ground->transform()->SetPosition(groundCentre);
    auto* groundRenderer = ground->AddComponent<engine::MeshRenderer>();
    groundRenderer->mesh = GroundMesh({width + 40.0f, depth + 60.0f}, groundCentre, {-width * 0.5f, 0, 0});
    groundRenderer->sharedMaterials = {GroundMaterial()};
    groundRenderer->castShadows = false;

    const auto& classes = UnitModelClassNames();
    const glm::quat facing = glm::angleAxis(glm::radians(200.0f), glm::vec3(0, 1, 0));  // towards the camera
    for (int i = 0; i < count; ++i) {
        const int col = i % columns, row = i / columns;
        auto* unit = GameObject::Create("ShowUnit", root->transform());
        unit->transform()->SetPosition({float(col) * kSpacingX - width * 0.5f, 0, float(row) * kSpacingZ});
        unit->transform()->SetRotation(facing);
        auto* animator = unit->AddComponent<UnitAnimator>();
        GameObject* model =
            engine::Instantiate(UnitModelTemplateName(classes[size_t(i % kClasses)]), unit->transform());
        auto* recolorer = model->GetComponentInChildren<AllegianceRecolorer>();
        const int colour = ShowcaseColourOf(i);
        director->performers.push_back({unit, animator, recolorer, ActOf(i)});
        animator->Init();
        // The blows land on no one here.
        if (engine::Animator* a = animator->animator()) a->AddEventHandler("AttackTrigger", [] {});
        if (recolorer) recolorer->SetColorByAllegiance(SideOf(colour), TableFor(colour));
        DressForStar(model, row % GlobalConsts::unitMaxStar);  // row by row from the front: stars 1 to 10
    }
    return root;
}

void RegisterShowcaseScene(engine::AssetDatabase& assets) {
    RegisterUnitModels(assets);
    assets.RegisterScene({kShowcaseSceneName, [](engine::Scene&) { BuildShowcase(); }});
}

}  // namespace gumbrawl
