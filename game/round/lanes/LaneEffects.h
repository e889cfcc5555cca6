#pragma once
// The lanes' pooled hit sparks and death poofs: a fixed set of little
// pieces, made once, lit up where a blow lands or a unit falls, flown out on
// a fixed fan of directions and put out again. Nothing is created, destroyed
// or drawn at random while a round plays, so a busy fight allocates nothing
// and the game's random sequence (waves, merges) never shifts. One per game,
// under the unit generator; the lane unit template's health events call it.
// It also puts up the lane units' health bars (LaneHealthBars).
#include <array>
#include <cstddef>

#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/MonoPseudoSingleton.h"

namespace gumbrawl {

class LaneEffects : public MonoPseudoSingleton<LaneEffects> {
public:
    static constexpr size_t kSparkPieces = 40;
    static constexpr size_t kPoofPieces = 36;
    static constexpr int kPiecesPerSpark = 4;
    static constexpr int kPiecesPerPoof = 9;

    // A blow landed at `at`; `towards` points from the striker to the struck.
    void Spark(glm::vec3 at, glm::vec3 towards);
    // A unit fell at `at` (its feet).
    void Poof(glm::vec3 at);

    int LitSparks() const { return Lit(_sparks); }
    int LitPoofs() const { return Lit(_poofs); }

protected:
    void SingletonAwake() override;
    // First frame, once the HUD is built: the health bars go on the units' label canvas.
    void Start() override;
    void Update() override;

private:
    struct Piece {
        engine::Ref<engine::Transform> transform;
        engine::Ref<engine::MeshRenderer> renderer;
        glm::vec3 origin{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 0.0f;  // 0: out
        float size = 1.0f;      // share of the kind's full size
    };
    template <size_t N> struct Pool {
        std::array<Piece, N> pieces;
        size_t next = 0;  // the oldest piece: lit pieces are taken over in turn when all burn
        Piece& Take() {
            Piece& p = pieces[next];
            next = (next + 1) % N;
            return p;
        }
    };
    template <size_t N> static int Lit(const Pool<N>& pool) {
        int n = 0;
        for (const Piece& p : pool.pieces) n += p.lifetime > 0.0f ? 1 : 0;
        return n;
    }
    template <size_t N>
    void Build(Pool<N>& pool, const char* name, const engine::MeshPtr& mesh, const engine::MaterialPtr& material);
    static void Light(Piece& p, glm::vec3 origin, glm::vec3 velocity, float lifetime);
    static void Out(Piece& p);
    // Ages a lit piece by dt: its transform and its share of life (k), or none once it went out.
    static engine::Transform* Age(Piece& p, float dt, float& k);

    Pool<kSparkPieces> _sparks;
    Pool<kPoofPieces> _poofs;
    unsigned _fanTurn = 0;  // turns each burst's fan a little, so two in one spot differ
};

}  // namespace gumbrawl
