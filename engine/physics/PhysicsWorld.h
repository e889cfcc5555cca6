#pragma once
// The per-world collision service: the registered colliders, their broad
// phase, the queries and the trigger-enter bookkeeping. Made on first use by
// World::Service<PhysicsWorld>(); in the Simulation phase of every frame it
// brings collider shapes up to date and delivers new trigger contacts.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Bvh.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Transform;
class World;

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // What QueryTriggerInteraction::UseGlobal means.
    bool queriesHitTriggers = true;
    // Queries first pick up transform changes made since the last sync, so a
    // query right after moving an object sees the new place.
    bool autoSyncTransforms = true;

    void SyncTransforms() { Sync(~0u); }

    // Nearest hit within maxDistance; ties go to the older collider.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                 QueryTriggerInteraction triggers);
    // Every hit, nearest first (ties: older collider first).
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                       QueryTriggerInteraction triggers);
    // Colliders touching the oriented box, in creation order of the colliders.
    void OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::mat3& orientation,
                    uint32_t layerMask, QueryTriggerInteraction triggers, std::vector<Collider*>& results);

    size_t colliderCount() const { return _colliders.size(); }

    // Called by Collider as it becomes active or inactive.
    void Register(Collider* collider);
    void Unregister(Collider* collider);

private:
    bool Accepts(const Collider* c, uint32_t layerMask, bool hitTriggers) const;
    bool HitTriggers(QueryTriggerInteraction mode) const;
    // Brings the broad phase up to date for the colliders on `layers` (every
    // collider's layer is read again; only those on the layers are refreshed).
    // A masked query needs no more: a label's occlusion ray after the units
    // moved again leaves their boxes to the next full pass.
    void Sync(uint32_t layers);
    void MaybeSync(uint32_t layers) {
        if (autoSyncTransforms) Sync(layers);
    }
    void DispatchTriggers();
    // The mask the tree may skip branches by: its node layers are current
    // only while nothing changed since the last pass (a query without the
    // automatic sync may come before it).
    uint32_t TreeMask(uint32_t layerMask) const { return _syncedMoves == Transform::watchedMoves() ? layerMask : ~0u; }

    uint64_t _syncedMoves = ~uint64_t(0);  // Transform::watchedMoves() at the last pass
    uint32_t _syncedLayers = 0;            // the layers whose colliders that pass (and any since) brought up to date
    std::vector<Collider*> _colliders;     // slot = Collider::proxyIndex
    std::vector<Bounds> _boxes;            // world boxes by slot
    std::vector<uint64_t> _stamps;         // shape stamp each box was taken from
    std::vector<const Transform*> _transforms;
    std::vector<uint32_t> _layers;  // layer bit of each slot's object at the last full pass
    // Shape stamp at the last trigger pass; kNew for colliders registered since.
    std::vector<uint64_t> _triggerStamps;
    Bvh _tree;
    bool _treeStale = true;  // colliders came or went
    // Trigger/solid pairs overlapping at the last trigger pass, sorted by the
    // creation orders (trigger first).
    struct Contact {
        uint64_t triggerOrder, otherOrder;
        Ref<Collider> trigger, other;
    };
    std::vector<Contact> _contacts;
    std::vector<Contact> _nextContacts;
    struct Entered {
        Ref<Collider> trigger, other;
    };
    std::vector<Entered> _entered;      // trigger pass scratch
    std::vector<char> _changed;         // by slot: shape changed since the last trigger pass
    std::vector<int> _triggerSlots;     // trigger pass scratch: slots of the trigger colliders
    Bvh _triggerTree;                   // trigger pass: the triggers alone, when they are many
    std::vector<Bounds> _triggerBoxes;  // its leaves (leaf k = _triggerSlots[k])
    std::vector<uint32_t> _triggerLayers;
    static constexpr size_t kDirectTriggerTests = 32;  // up to this many triggers, solid ones test them directly
};

}  // namespace engine
