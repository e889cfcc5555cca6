/*
 * Throws a fan of small meshes from one world point and animates them until their time is up.
 * Spawn creates the holder object and its pieces and gives each piece a fixed velocity; Update
 * then works out where the live pieces are from that velocity and the shared age. Colour enters
 * through MaterialFor, whose cached materials outlive single bursts.
 */
#include "game/content/PieceBurst.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"

namespace gumbrawl {

engine::MaterialPtr PieceBurst::MaterialFor(const glm::vec4& color) {
    static std::map<std::tuple<int, int, int>, engine::MaterialPtr> cache;
    // Keyed by RGB cut to 0-255 steps, with alpha left out: colours that differ only in alpha get
    // the material of whichever came first.
    const auto key = std::make_tuple(int(color.r * 255.0f), int(color.g * 255.0f), int(color.b * 255.0f));
    auto& m = cache[key];
    if (!m) {
        m = std::make_shared<engine::Material>(engine::Shader::Toon(), "Burst");
        m->SetColor("_StartColor", color);
        // Slightly lighter than the start colour and capped at 1: a channel of 0.5 gives 0.5 *
        // 1.12 + 0.04 = 0.60.
        m->SetColor("_EndColor", glm::min(glm::vec4(glm::vec3(color) * 1.12f + 0.04f, 1.0f), glm::vec4(1.0f)));
        m->SetColor("_FresnelColor", {1, 1, 1, 0.5f});
    }
    return m;
}

PieceBurst* PieceBurst::Spawn(engine::Transform* parent, glm::vec3 worldPosition, const BurstStyle& style,
                              const glm::vec4& color) {
    static const engine::MeshPtr ball = engine::Primitives::Sphere(0.5f, 8, 5);
    static const engine::MeshPtr block = engine::Primitives::Box();
    auto* go = engine::GameObject::Create("Burst", parent);
    go->transform()->SetPosition(worldPosition);
    auto* burst = go->AddComponent<PieceBurst>();
    burst->style = style;
    burst->color = color;
    burst->_origin = worldPosition;
    const engine::MaterialPtr material = MaterialFor(color);
    // A golden-angle fan: evenly spread around, alternating low and high.
    for (int i = 0; i < style.count; ++i) {
        const float yaw = 2.39996f * float(i);
        // The remainders run through all seven heights before repeating. For i = 1, 5 / 6 gives up
        // = 0.89, and 3 / 4 on the next line gives out = 0.89.
        const float up = 0.35f + 0.65f * float((i * 5) % 7) / 6.0f;
        const float out = 0.55f + 0.45f * float((i * 3) % 5) / 4.0f;
        auto* piece = engine::GameObject::Create("Piece", go->transform());
        piece->transform()->SetPosition(worldPosition);
        piece->transform()->SetLocalScale(glm::vec3(style.size));
        auto* renderer = piece->AddComponent<engine::MeshRenderer>();
        renderer->mesh = style.cubes ? block : ball;
        renderer->sharedMaterials = {material};
        renderer->castShadows = false;
        const glm::vec3 velocity{std::cos(yaw) * style.speed * out, style.rise * up, std::sin(yaw) * style.speed * out};
        burst->_pieces.push_back({piece->transform(), velocity});
    }
    return burst;
}

void PieceBurst::Update() {
    _age += style.unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // Tested before the division below, so a lifetime of zero ends here on the first update.
    if (_age >= style.lifetime) {
        engine::Object::Destroy(gameObject());
        return;
    }
    const float t = _age;
    const float shrink = 1.0f - t / style.lifetime;
    for (size_t i = 0; i < _pieces.size(); ++i) {
        engine::Transform* piece = _pieces[i].transform.Get();
        if (!piece) continue;
        const glm::vec3 v = _pieces[i].velocity;
        // Computed afresh from the origin, not added up frame by frame, so the path does not
        // depend on the frame rate.
        piece->SetPosition(_origin + v * t + glm::vec3(0.0f, -0.5f * style.gravity * t * t, 0.0f));
        piece->SetLocalScale(glm::vec3(style.size * (0.35f + 0.65f * shrink)));
        if (style.cubes)
            piece->SetLocalEulerAngles(glm::vec3(200.0f * t * float(i % 3 + 1), 150.0f * t * float(i % 2 + 1), 0));
    }
}

}  // namespace gumbrawl
