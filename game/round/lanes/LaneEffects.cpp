/*
 * Runs short bursts of pooled pieces whose motion is worked out afresh each frame from a stored
 * start point, velocity and age. SingletonAwake fills the two pools, Spark and Poof take pieces
 * and hand them to Light, and Update moves, scales and finally puts them out. A piece's lifetime
 * doubles as its lit flag: zero means out, so Light and Out are the places that switch it. Both
 * kinds of burst draw on one turn counter for the angle of their fan.
 */
#include "game/round/lanes/LaneEffects.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/lanes/LaneHealthBars.h"

namespace gumbrawl {

namespace {

// Radians, about 137.5 degrees. Successive multiples of this angle never line up, so a few pieces
// spread evenly whatever their count.
constexpr float kGoldenAngle = 2.39996f;
constexpr float kSparkSize = 0.24f, kSparkLife = 0.26f, kSparkSpeed = 4.2f, kSparkGravity = 10.0f;
constexpr float kPoofSize = 0.55f, kPoofLife = 0.5f, kPoofSpeed = 1.5f;

engine::MaterialPtr Glow(const char* name, const glm::vec4& color) {
    static const auto white = std::make_shared<engine::Texture2D>(1, 1);
    auto m = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Color"), name);
    m->SetColor("_Color", color);
    m->SetTexture("_MainTex", white);
    return m;
}

engine::MaterialPtr Puff(const char* name, const glm::vec4& color) {
    auto m = std::make_shared<engine::Material>(engine::Shader::Toon(), name);
    // The scaling dims alpha as well, so 0.14 is added back: an opaque colour keeps alpha 0.86 +
    // 0.14 = 1.
    m->SetColor("_StartColor", color * 0.86f + glm::vec4(0, 0, 0, 0.14f));
    m->SetColor("_EndColor", color);
    m->SetColor("_FresnelColor", {1, 1, 1, 0.5f});
    return m;
}

}  // namespace

// The pieces of a pool share one mesh and one material, and each hangs under this object. Out
// leaves them hidden until a burst takes them.
template <size_t N> void LaneEffects::Build(Pool<N>& pool, const char* name, const engine::MeshPtr& mesh,
                                            const engine::MaterialPtr& material) {
    for (Piece& p : pool.pieces) {
        auto* go = engine::GameObject::Create(name, transform());
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->mesh = mesh;
        renderer->sharedMaterials = {material};
        renderer->castShadows = false;
        p.transform = go->transform();
        p.renderer = renderer;
        Out(p);
    }
}

void LaneEffects::SingletonAwake() {
    Build(_sparks, "Spark", engine::Primitives::Box(), Glow("LaneSpark", {1.0f, 0.93f, 0.45f, 1.0f}));
    Build(_poofs, "Poof", engine::Primitives::Sphere(0.5f, 8, 5), Puff("LanePoof", {0.96f, 0.96f, 0.98f, 1.0f}));
}

void LaneEffects::Start() {
    if (UnitGenerator* generator = UnitGenerator::Instance()) LaneHealthBars::EnsureBeside(generator->unitUIRoot.Get());
}

// Restarts a piece whatever its state, so one taken over while still burning loses its old flight.
// The zero scale keeps it from showing at its former size before Update first sets one. The
// callers set size afterwards.
void LaneEffects::Light(Piece& p, glm::vec3 origin, glm::vec3 velocity, float lifetime) {
    p.origin = origin;
    p.velocity = velocity;
    p.age = 0.0f;
    p.lifetime = lifetime;
    if (engine::Transform* t = p.transform.Get()) {
        t->SetPosition(origin);
        t->SetLocalScale(glm::vec3(0.0f));
    }
    if (engine::MeshRenderer* r = p.renderer.Get()) r->SetEnabled(true);
}

void LaneEffects::Out(Piece& p) {
    p.lifetime = 0.0f;
    if (engine::MeshRenderer* r = p.renderer.Get()) r->SetEnabled(false);
}

void LaneEffects::Spark(glm::vec3 at, glm::vec3 towards) {
    towards.y = 0.0f;
    const float len = glm::length(towards);
    // A blow with almost no horizontal direction falls back to +z, which avoids dividing by a
    // length near zero.
    const glm::vec3 forward = len > 1e-4f ? towards / len : glm::vec3(0.0f, 0.0f, 1.0f);
    // The forward direction turned a quarter circle in the ground plane, so it has unit length
    // too.
    const glm::vec3 side{forward.z, 0.0f, -forward.x};
    const float turn = kGoldenAngle * float(_fanTurn++);
    for (int i = 0; i < kPiecesPerSpark; ++i) {
        // A fan thrown on through the struck side, upwards and out to both sides.
        const float a = turn + kGoldenAngle * float(i);
        // Shuffles the reach between neighbouring chips: i = 0, 1, 2, 3 gives 0, 3, 2, 1 and so
        // 0.6, 1.0, 0.87, 0.73 of full speed.
        const float out = 0.6f + 0.4f * float((i * 3) % 4) / 3.0f;
        const glm::vec3 v = (forward * 0.8f + side * std::cos(a) * 0.9f +
                             glm::vec3(0.0f, 0.7f + 0.5f * std::sin(a) * std::sin(a), 0.0f)) *
                            (kSparkSpeed * out);
        Piece& chip = _sparks.Take();
        Light(chip, at, v, kSparkLife * (0.8f + 0.2f * out));
        chip.size = out;  // the farther flung the larger
    }
}

void LaneEffects::Poof(glm::vec3 at) {
    const float turn = kGoldenAngle * float(_fanTurn++);
    for (int i = 0; i < kPiecesPerPoof; ++i) {
        const float a = turn + kGoldenAngle * float(i);
        // Stepping by 5 modulo 7 scatters the heights around the ring: 0, 5, 3, 1, 6, 4, 2, 0, 5
        // for the nine puffs, which maps to 0.3 up to 1.0.
        const float up = 0.3f + 0.7f * float((i * 5) % 7) / 6.0f;
        const glm::vec3 v{std::cos(a) * kPoofSpeed, kPoofSpeed * 0.8f * up, std::sin(a) * kPoofSpeed};
        Piece& puff = _poofs.Take();
        Light(puff, at + glm::vec3(0.0f, 0.35f + 0.5f * up, 0.0f), v, kPoofLife * (0.85f + 0.15f * up));
        puff.size = 0.7f + 0.3f * up;  // the higher puffs the larger
    }
}

// k is written only when a transform is returned, and is then below 1. A piece whose transform is
// gone is put out early.
engine::Transform* LaneEffects::Age(Piece& p, float dt, float& k) {
    if (p.lifetime <= 0.0f) return nullptr;
    p.age += dt;
    engine::Transform* t = p.transform.Get();
    if (p.age >= p.lifetime || !t) {
        Out(p);
        return nullptr;
    }
    k = p.age / p.lifetime;
    return t;
}

void LaneEffects::Update() {
    const float dt = engine::Time::deltaTime();
    float k = 0.0f;
    for (Piece& p : _sparks.pieces) {
        engine::Transform* t = Age(p, dt, k);
        if (!t) continue;
        // Taken from the origin rather than added up frame by frame, so the arc is the same at any
        // frame rate.
        t->SetPosition(p.origin + p.velocity * p.age + glm::vec3(0.0f, -0.5f * kSparkGravity * p.age * p.age, 0.0f));
        // Chips of light, shrinking as they burn out.
        t->SetLocalScale(glm::vec3(kSparkSize * p.size * (1.0f - k)));
    }
    for (Piece& p : _poofs.pieces) {
        engine::Transform* t = Age(p, dt, k);
        if (!t) continue;
        // Puffs slow as they spread, swell, then shrink away.
        const float travel = p.lifetime * (k - 0.5f * k * k);
        // Speed falls evenly to zero over the puff's life, so by the end it has covered half of
        // velocity times lifetime.
        t->SetPosition(p.origin + p.velocity * travel);
        // Grows to full size at k = 0.3, then shrinks towards 0.15 at k = 1; at k = 0.65 it is 1 -
        // 0.5 * 0.85 = 0.575.
        const float swell = k < 0.3f ? k / 0.3f : 1.0f - (k - 0.3f) / 0.7f * 0.85f;
        t->SetLocalScale(glm::vec3(kPoofSize * p.size * std::max(swell, 0.0f)));
    }
}

}  // namespace gumbrawl
