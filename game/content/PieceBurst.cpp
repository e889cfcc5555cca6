/*
 * Bursts are pooled in the scene itself: Spawn looks for an inactive burst under the parent whose
 * pieces fit, and builds new piece objects when there is none. Either way Launch sets origin, age,
 * velocities and material, and Update then moves the pieces until the lifetime is over and
 * deactivates the object, which marks it as free. Materials sit apart in a process-wide cache
 * keyed by colour, so bursts under different parents share them.
 */
#include "game/content/PieceBurst.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"

namespace gumbrawl {

namespace {

std::map<std::tuple<int, int, int>, engine::MaterialPtr>& MaterialCache() {
    static std::map<std::tuple<int, int, int>, engine::MaterialPtr> cache;
    return cache;
}

}  // namespace

size_t PieceBurst::MaterialsMade() { return MaterialCache().size(); }

engine::MaterialPtr PieceBurst::MaterialFor(const glm::vec4& color) {
    auto& cache = MaterialCache();
    // Channels are truncated to steps of 1/255, so 0.5 becomes 127, and colours that meet at one
    // key share the material made first.
    const auto key = std::make_tuple(int(color.r * 255.0f), int(color.g * 255.0f), int(color.b * 255.0f));
    // Indexing inserts an empty pointer for a new key, and the reference lets the block below fill
    // that same slot.
    auto& m = cache[key];
    if (!m) {
        m = std::make_shared<engine::Material>(engine::Shader::Toon(), "Burst");
        m->SetColor("_StartColor", color);
        // The end colour is slightly lighter and capped at 1: a channel of 0.5 becomes 0.6, while
        // one of 0.92 would reach 1.07 and stays at 1.
        m->SetColor("_EndColor", glm::min(glm::vec4(glm::vec3(color) * 1.12f + 0.04f, 1.0f), glm::vec4(1.0f)));
        m->SetColor("_FresnelColor", {1, 1, 1, 0.5f});
    }
    return m;
}

namespace {

// A spent burst under `parent` with the same pieces, ready to fly again.
PieceBurst* IdleBurst(engine::Transform* parent, const BurstStyle& style) {
    if (!parent) return nullptr;
    for (int i = 0, n = parent->childCount(); i < n; ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        // An active child counts as still flying; Update frees it by deactivating it.
        if (child->activeSelf()) continue;
        if (auto* burst = child->GetComponent<PieceBurst>(); burst && burst->Fits(style)) return burst;
    }
    return nullptr;
}

}  // namespace

// Speed, size, lifetime and the rest may differ, because Launch sets them anew; piece count and
// mesh are fixed when Spawn builds the pieces.
bool PieceBurst::Fits(const BurstStyle& wanted) const {
    return int(_pieces.size()) == wanted.count && style.cubes == wanted.cubes;
}

PieceBurst* PieceBurst::Spawn(engine::Transform* parent, glm::vec3 worldPosition, const BurstStyle& style,
                              const glm::vec4& color) {
    static const engine::MeshPtr ball = engine::Primitives::Sphere(0.5f, 8, 5);
    static const engine::MeshPtr block = engine::Primitives::Box();
    const engine::MaterialPtr material = MaterialFor(color);
    if (PieceBurst* again = IdleBurst(parent, style)) {
        // Launch comes before activation, so the burst reappears with its age at zero and its
        // pieces at the new origin, not where the last flight left them.
        again->Launch(worldPosition, style, color, material);
        again->gameObject()->SetActive(true);
        return again;
    }
    auto* go = engine::GameObject::Create("Burst", parent);
    auto* burst = go->AddComponent<PieceBurst>();
    // A negative count would turn into a huge size_t, so it is clamped here; the loop below then
    // makes no pieces.
    burst->_pieces.reserve(size_t(std::max(style.count, 0)));
    for (int i = 0; i < style.count; ++i) {
        auto* piece = engine::GameObject::Create("Piece", go->transform());
        auto* renderer = piece->AddComponent<engine::MeshRenderer>();
        renderer->mesh = style.cubes ? block : ball;
        renderer->sharedMaterials = {material};
        renderer->castShadows = false;
        burst->_pieces.push_back({piece->transform(), renderer, glm::vec3(0.0f)});
    }
    burst->Launch(worldPosition, style, color, material);
    return burst;
}

void PieceBurst::Launch(glm::vec3 worldPosition, const BurstStyle& wanted, const glm::vec4& wantedColor,
                        const engine::MaterialPtr& material) {
    style = wanted;
    color = wantedColor;
    _origin = worldPosition;
    _age = 0.0f;
    transform()->SetPosition(worldPosition);
    // A golden-angle fan: evenly spread around, alternating low and high.
    for (size_t k = 0; k < _pieces.size(); ++k) {
        // The modulo steps scatter the factors without random numbers: up stays within 0.35 to 1
        // and out within 0.55 to 1. Piece 2 has 10 % 7 = 3 and 6 % 5 = 1, which gives up = 0.675
        // and out = 0.6625.
        const int i = int(k);
        const float yaw = 2.39996f * float(i);
        const float up = 0.35f + 0.65f * float((i * 5) % 7) / 6.0f;
        const float out = 0.55f + 0.45f * float((i * 3) % 5) / 4.0f;
        Piece& piece = _pieces[k];
        piece.velocity = {std::cos(yaw) * style.speed * out, style.rise * up, std::sin(yaw) * style.speed * out};
        if (engine::Transform* t = piece.transform.Get()) {
            t->SetPosition(worldPosition);
            t->SetLocalScale(glm::vec3(style.size));
            t->SetLocalEulerAngles(glm::vec3(0.0f));
        }
        // A reused burst may be launched in another colour. Index 0 exists because Spawn gives
        // each renderer one material.
        if (engine::MeshRenderer* renderer = piece.renderer.Get()) renderer->sharedMaterials[0] = material;
    }
}

void PieceBurst::Update() {
    _age += style.unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // Leaving here also guards the division below: a burst with a lifetime of 0 ends at its first
    // update and never reaches it.
    if (_age >= style.lifetime) {
        // Spent: kept under its parent for the next burst of its kind.
        gameObject()->SetActive(false);
        return;
    }
    const float t = _age;
    const float shrink = 1.0f - t / style.lifetime;
    for (size_t i = 0; i < _pieces.size(); ++i) {
        engine::Transform* piece = _pieces[i].transform.Get();
        if (!piece) continue;
        const glm::vec3 v = _pieces[i].velocity;
        // The position is computed from the launch point and the age, not added up frame by frame,
        // so the path does not depend on frame length. With the default gravity the fall at 0.3 s
        // is 0.5 * 12 * 0.09 = 0.54.
        piece->SetPosition(_origin + v * t + glm::vec3(0.0f, -0.5f * style.gravity * t * t, 0.0f));
        // The scale runs from full size towards 35 % of it: a piece of 0.22 is 0.1485 halfway and
        // nears 0.077 at the end.
        piece->SetLocalScale(glm::vec3(style.size * (0.35f + 0.65f * shrink)));
        if (style.cubes)
            piece->SetLocalEulerAngles(glm::vec3(200.0f * t * float(i % 3 + 1), 150.0f * t * float(i % 2 + 1), 0));
    }
}

}  // namespace gumbrawl
