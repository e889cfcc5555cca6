/*
 * Forwards static calls to the PhysicsWorld service of the World that is current at the moment of
 * the call. Nothing is cached here, so after a switch of World the next call, and the
 * queriesHitTriggers setting it reads or writes, belong to the new one. Both box queries share one
 * PhysicsWorld method and differ in who owns the result vector.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld& Current() { return World::Current().Service<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Current().Raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return Current().RaycastAll(ray, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // The identity orientation keeps the box aligned with the world axes.
    Current().OverlapBox(center, halfExtents, glm::mat3(1.0f), layerMask, triggers, out);
    return out;
}

void Physics::OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, std::vector<Collider*>& results,
                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
    Current().OverlapBox(center, halfExtents, glm::mat3(1.0f), layerMask, triggers, results);
}

void Physics::SyncTransforms() { Current().SyncTransforms(); }
bool Physics::queriesHitTriggers() { return Current().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { Current().queriesHitTriggers = value; }

}  // namespace engine
