#pragma once
// Static access to the collision queries of the running World, in the usual
// engine style: Physics::Raycast(Camera::main()->ScreenPointToRay(p), hit, ...).
// Layer masks are 32-bit sets of layers (bit n = layer n).
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Ray.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

struct Physics {
    static constexpr uint32_t AllLayers = 0xffffffffu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, uint32_t layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              uint32_t layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching the axis-aligned box, oldest collider first.
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             uint32_t layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into a caller's vector (cleared first), for per-frame use.
    static void OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents,
                                   std::vector<Collider*>& results, uint32_t layerMask = AllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static void SyncTransforms();
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
};

}  // namespace engine
