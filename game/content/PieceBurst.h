#pragma once
// A short burst of little pieces (merge sparks, mine coins, wall debris):
// they fly out from a point on a fixed fan of directions, fall, shrink and
// go; after its lifetime the burst goes idle under its parent, and the next
// burst of the same pieces there flies again with it (a merge or a wall's fall
// then allocates nothing once one burst of its kind was made). Deterministic (it draws
// no random numbers, so effects never shift the game's random sequence).
// Spawned by the content's feedback hooks.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace gumbrawl {

struct BurstStyle {
    int count = 14;
    float speed = 4.0f;  // world units per second, outwards
    float rise = 4.0f;   // upward speed added to every piece
    float gravity = 12.0f;
    float size = 0.22f;  // piece diameter at the start
    float lifetime = 0.6f;
    bool cubes = false;  // blocks instead of balls (debris, confetti)
    bool unscaledTime = false;
};

class PieceBurst : public engine::Behaviour {
public:
    // A burst at a world position in a colour; none outside a world build.
    static PieceBurst* Spawn(engine::Transform* parent, glm::vec3 worldPosition, const BurstStyle& style,
                             const glm::vec4& color);
    // The colour's shared toon material (one per colour, so bursts batch).
    static engine::MaterialPtr MaterialFor(const glm::vec4& color);
    // Colours with a material made so far (in this process).
    static size_t MaterialsMade();

    BurstStyle style;
    glm::vec4 color{1.0f};
    float Age() const { return _age; }
    // Whether this burst's pieces can fly `wanted` (same count and shape).
    bool Fits(const BurstStyle& wanted) const;

protected:
    void Update() override;

private:
    void Launch(glm::vec3 worldPosition, const BurstStyle& wanted, const glm::vec4& wantedColor,
                const engine::MaterialPtr& material);
    struct Piece {
        engine::Ref<engine::Transform> transform;
        engine::Ref<engine::MeshRenderer> renderer;
        glm::vec3 velocity;
    };
    std::vector<Piece> _pieces;
    glm::vec3 _origin{0.0f};
    float _age = 0.0f;
};

}  // namespace gumbrawl
