/*
 * Polls a wall's first segment each frame and bursts stones from all its live segments when the
 * "Destroyed" flag goes from off to on.
 */
#include "game/content/WallContentDebris.h"

#include "engine/core/GameObject.h"
#include "game/content/PieceBurst.h"

namespace gumbrawl {

void WallDebris::Update() {
    WallAnimatorController* w = wall.Get();
    if (!w || w->_wallParts.empty()) return;
    engine::Animator* first = w->_wallParts.front().Get();
    const bool broken = first && first->GetBool("Destroyed");
    if (broken && !_wasBroken) {
        ++_falls;
        BurstStyle stones;
        stones.count = 7;
        stones.speed = 3.0f;
        stones.rise = 6.0f;
        stones.size = 0.3f;
        stones.lifetime = 1.2f;
        stones.cubes = true;
        for (const auto& part : w->_wallParts)
            if (engine::Animator* segment = part.Get())
                PieceBurst::Spawn(transform(), segment->transform()->position() + glm::vec3(0.0f, 1.0f, 0.0f), stones,
                                  stoneColor);
    }
    // Stored on both edges: a wall that is restored clears it, so the next fall bursts and counts
    // again.
    _wasBroken = broken;
}

}  // namespace gumbrawl
