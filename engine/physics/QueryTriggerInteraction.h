#pragma once
// Whether a physics query sees trigger volumes. UseGlobal follows
// PhysicsWorld::queriesHitTriggers (true unless a game changes it).
namespace engine {

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace engine
