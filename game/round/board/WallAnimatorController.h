#pragma once
// Plays the animations of one wall's segments: a shudder ("Hit") when the
// wall's side takes damage, the collapsed state ("Destroyed") when it loses,
// and a hit that travels along the wall from a point of impact. One per wall
// in the level setting scene (built by BuildWalls); the board calls it.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace gumbrawl {

class WallAnimatorController : public engine::Behaviour {
public:
    static constexpr const char* _strHit = "Hit";
    static constexpr const char* _strDestroyed = "Destroyed";
    static constexpr float _propagationDelayDefault = 0.12f;

    // The segments; put in left-to-right order along the wall on its first frame.
    std::vector<engine::Ref<engine::Animator>> _wallParts;
    engine::Ref<engine::Transform> testHitSource;
    float testPropagationDelay = _propagationDelayDefault;

    // "Hit" on every segment at once.
    void TakeAHit();
    // "Destroyed" = state on every segment.
    void SetBroken(bool state);
    // The hit starts at the segment nearest to `position` and spreads to both
    // ends, one neighbour per `propagationDelay` seconds of game time.
    void TakeAHit(const glm::vec3& position, float propagationDelay);
    void TestHit();
    // Sorts the segments by their offset along the wall's right axis.
    void SortParts();

protected:
    // First frame (step 3): the segment order.
    void Start() override;
    void OnDestroy() override;  // stops the travelling hits

private:
    void HitPart(size_t index);
    std::vector<engine::Sequence> _travelling;  // running travelling hits
};

}  // namespace gumbrawl
