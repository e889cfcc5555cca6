/*
 * Answers ray and box queries over the registered colliders and reports new trigger overlaps.
 * Colliders sit in parallel arrays whose slot number is also the leaf number in the
 * bounding-volume tree, so adding or removing one makes the tree stale. Sync copies changed shapes
 * into those arrays and then rebuilds or refits the tree; queries narrow candidates through it and
 * settle them with exact shape tests. The frame step syncs first and then compares the current
 * trigger contacts with those of the previous pass, calling receivers only for pairs that are new.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/InlineList.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerReceiver.h"

namespace engine {

namespace {
// A refit keeps the tree's grouping, so node boxes grow looser as colliders drift apart; after
// this many refits the tree is built afresh.
constexpr int kRefitsBeforeRebuild = 64;
constexpr int kSimulationOrder = 100;  // after the navigation crowd (lower orders)
// A stamp no collider reaches by counting up, so a newly registered one counts as changed in the
// next trigger pass.
constexpr uint64_t kNew = ~uint64_t(0);

bool OlderFirst(const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); }
}  // namespace

PhysicsWorld::PhysicsWorld(World& world) {
    // Room for a busy round's colliders and contacts: registering a spawned
    // unit and the trigger pass then grow nothing in play.
    constexpr size_t kColliders = 1024, kContacts = 256;
    _colliders.reserve(kColliders);
    _boxes.reserve(kColliders);
    _stamps.reserve(kColliders);
    _transforms.reserve(kColliders);
    _layers.reserve(kColliders);
    _triggerStamps.reserve(kColliders);
    _changed.reserve(kColliders);
    _contacts.reserve(kContacts);
    _nextContacts.reserve(kContacts);
    _entered.reserve(32);
    _triggerSlots.reserve(64);
    world.AddFrameStep(FramePhase::Simulation, kSimulationOrder, [this] {
        SyncTransforms();
        DispatchTriggers();
    });
}

void PhysicsWorld::Register(Collider* c) {
    c->proxyIndex = static_cast<int>(_colliders.size());
    // Sync's early exit relies on the count of watched moves, so the transform has to be watched
    // from the start.
    c->transform()->Watch();
    _colliders.push_back(c);
    // The shape is refreshed before its box and stamp are read, so that the two stored values
    // belong together.
    c->RefreshShape();
    _boxes.push_back(c->worldShape().aabb);
    _stamps.push_back(c->shapeStamp());
    _transforms.push_back(c->transform());
    // The layer has to lie in 0..31 for the shift; layer 3 becomes the bit value 8.
    _layers.push_back(1u << static_cast<uint32_t>(c->gameObject()->layer()));
    _triggerStamps.push_back(kNew);
    _treeStale = true;
}

void PhysicsWorld::Unregister(Collider* c) {
    const int slot = c->proxyIndex;
    c->_physics = nullptr;
    c->proxyIndex = -1;
    // The slot is used only if it really holds this collider; otherwise the arrays stay untouched.
    if (slot < 0 || static_cast<size_t>(slot) >= _colliders.size() || _colliders[static_cast<size_t>(slot)] != c)
        return;
    const size_t last = _colliders.size() - 1;
    const size_t s = static_cast<size_t>(slot);
    // The last entry moves into the gap, which keeps the arrays dense without shifting the rest.
    // Every parallel array has to make the same move, and the moved collider has to learn its new
    // slot. Removing slot 2 of 10 puts the collider from slot 9 into slot 2.
    if (s != last) {
        _colliders[s] = _colliders[last];
        _boxes[s] = _boxes[last];
        _stamps[s] = _stamps[last];
        _transforms[s] = _transforms[last];
        _layers[s] = _layers[last];
        _triggerStamps[s] = _triggerStamps[last];
        _colliders[s]->proxyIndex = slot;
    }
    _colliders.pop_back();
    _boxes.pop_back();
    _stamps.pop_back();
    _transforms.pop_back();
    _layers.pop_back();
    _triggerStamps.pop_back();
    _treeStale = true;
}

void PhysicsWorld::Sync(uint32_t layers) {
    // Every query syncs first: with no collider moved or changed since the
    // last pass, the layers asked for covered by it and the tree current, the
    // walk over all colliders would find nothing to do.
    const uint64_t moves = Transform::watchedMoves();
    const bool rebuild = _treeStale || _tree.refitsSinceBuild() >= kRefitsBeforeRebuild;
    if (moves == _syncedMoves && (layers & ~_syncedLayers) == 0 && !rebuild) return;
    if (rebuild) layers = ~0u;  // a rebuild takes every box
    // Coverage holds only as long as nothing moves. After a pass for mask 1, a query for mask 2
    // without moves walks the colliders again and leaves coverage at 3; once something moves,
    // coverage starts again from the layers asked for now.
    if (moves != _syncedMoves) _syncedLayers = 0;
    _syncedMoves = moves;
    _syncedLayers |= layers;
    bool moved = false, relayered = false;
    for (size_t i = 0; i < _colliders.size(); ++i) {
        const Collider* c = _colliders[i];
        // Layers are compared for every collider, even outside the mask, because the tree's node
        // masks are built from them and a collider may just have changed into or out of the mask.
        const uint32_t layer = 1u << static_cast<uint32_t>(c->gameObject()->layer());
        if (layer != _layers[i]) {
            _layers[i] = layer;
            relayered = true;
        }
        if (!(layer & layers)) continue;
        // The stamp is compared as well because a shape may have been recomputed outside this
        // pass: it is then up to date itself, while the box stored here is still the old one.
        if (!c->_shapeDirty && _transforms[i]->version() == c->_shapeVersion && c->_shapeStamp == _stamps[i]) continue;
        c->RefreshShape();
        if (c->shapeStamp() == _stamps[i]) continue;
        _stamps[i] = c->shapeStamp();
        _boxes[i] = c->worldShape().aabb;
        moved = true;
    }
    if (rebuild) {
        _tree.Build(_boxes, _layers);
        _treeStale = false;
    } else if (moved) {
        // Refit renews the node layers too, so a pass with both moves and layer changes needs no
        // second call.
        _tree.Refit(_boxes, _layers);
    } else if (relayered) {
        _tree.RefitLayers(_layers);
    }
}

bool PhysicsWorld::HitTriggers(QueryTriggerInteraction mode) const {
    return mode == QueryTriggerInteraction::Collide ||
           (mode == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

// Tree nodes carry the combined layer bits of all their leaves, so a visited leaf may still be on
// a layer outside the mask; this is the exact check per collider.
bool PhysicsWorld::Accepts(const Collider* c, uint32_t layerMask, bool hitTriggers) const {
    if (c->isTrigger() && !hitTriggers) return false;
    return (layerMask >> static_cast<uint32_t>(c->gameObject()->layer())) & 1u;
}

bool PhysicsWorld::Raycast(const Ray& rayIn, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    MaybeSync(layerMask);
    const float len = glm::length(rayIn.direction);
    // Rejects a zero direction, a negative distance and NaN in either; an infinite distance
    // passes.
    if (!(len > 0) || !(maxDistance >= 0)) return false;
    // With a unit direction the ray parameter is a distance in world units, whatever length the
    // caller's direction had.
    const Ray ray{rayIn.origin, rayIn.direction / len};
    const bool hitTriggers = HitTriggers(triggers);
    Collider* best = nullptr;
    float bestDistance = 0;
    glm::vec3 bestNormal(0.0f);
    float limit = maxDistance;
    _tree.QueryRay(ray.origin, ray.direction, limit, TreeMask(layerMask), [&](int leaf, float& maxT) {
        Collider* c = _colliders[static_cast<size_t>(leaf)];
        if (!Accepts(c, layerMask, hitTriggers)) return;
        float d;
        glm::vec3 n;
        if (!ShapeMath::Raycast(c->worldShape(), ray, maxT, d, n)) return;
        // At equal distance the older collider wins, so the result does not depend on the order in
        // which the tree visits leaves. If the third and seventh colliders created are both hit at
        // 5, the third is kept.
        if (best && (d > bestDistance || (d == bestDistance && !OlderFirst(c, best)))) return;
        best = c;
        bestDistance = d;
        bestNormal = n;
        // Lowering maxT makes the tree skip nodes entered beyond this hit. Nodes entered at
        // exactly this distance are still visited, which the tie rule above needs.
        maxT = d;
    });
    if (!best) return false;
    hit.collider = best;
    hit.distance = bestDistance;
    hit.point = ray.GetPoint(bestDistance);
    hit.normal = bestNormal;
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& rayIn, float maxDistance, uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    MaybeSync(layerMask);
    std::vector<RaycastHit> hits;
    const float len = glm::length(rayIn.direction);
    if (!(len > 0) || !(maxDistance >= 0)) return hits;
    const Ray ray{rayIn.origin, rayIn.direction / len};
    const bool hitTriggers = HitTriggers(triggers);
    float limit = maxDistance;
    // The callback leaves maxT alone, so the search keeps its full length and gathers every hit
    // instead of narrowing to the nearest.
    _tree.QueryRay(ray.origin, ray.direction, limit, TreeMask(layerMask), [&](int leaf, float& maxT) {
        Collider* c = _colliders[static_cast<size_t>(leaf)];
        if (!Accepts(c, layerMask, hitTriggers)) return;
        RaycastHit h;
        if (!ShapeMath::Raycast(c->worldShape(), ray, maxT, h.distance, h.normal)) return;
        h.collider = c;
        h.point = ray.GetPoint(h.distance);
        hits.push_back(h);
    });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : OlderFirst(a.collider, b.collider);
    });
    return hits;
}

void PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::mat3& orientation,
                              uint32_t layerMask, QueryTriggerInteraction triggers, std::vector<Collider*>& results) {
    MaybeSync(layerMask);
    results.clear();
    const glm::vec3 half = glm::abs(halfExtents);
    const WorldShape query = ShapeMath::MakeBox(center, orientation, half);
    const bool hitTriggers = HitTriggers(triggers);
    _tree.QueryBox(query.aabb, [&](int leaf) {
        Collider* c = _colliders[static_cast<size_t>(leaf)];
        if (!Accepts(c, layerMask, hitTriggers)) return;
        // The tree reports all leaves of a node whose joint box is touched, so each collider's own
        // box is checked before the costlier shape test.
        if (!query.aabb.Intersects(_boxes[static_cast<size_t>(leaf)])) return;
        if (ShapeMath::OverlapsBox(c->worldShape(), center, orientation, half)) results.push_back(c);
    });
    std::sort(results.begin(), results.end(), OlderFirst);
}

void PhysicsWorld::DispatchTriggers() {
    // Only pairs with a changed (moved, resized, new) collider are tested
    // again; the others keep last frame's answer.
    const size_t n = _colliders.size();
    _changed.assign(n, 0);
    // Stamps are compared with those of the last trigger pass, not the last Sync, since queries
    // may have synced several times in between.
    for (size_t i = 0; i < n; ++i) _changed[i] = _triggerStamps[i] != _colliders[i]->shapeStamp();
    _nextContacts.clear();
    for (const Contact& c : _contacts) {
        const Collider* t = c.trigger.Get();
        const Collider* o = c.other.Get();
        if (!t || !o || t->proxyIndex < 0 || o->proxyIndex < 0) continue;  // gone or switched off
        // A pair with a changed side is dropped here and comes back below only if it still
        // overlaps. A collider unregistered and registered again counts as changed, so its old
        // pairs are also retested.
        if (_changed[static_cast<size_t>(t->proxyIndex)] || _changed[static_cast<size_t>(o->proxyIndex)]) continue;
        _nextContacts.push_back(c);
    }
    // A crowd of solid colliders overlaps itself everywhere: a moved solid one
    // is tested against the few triggers directly instead of walking the tree
    // through all its solid neighbours.
    _triggerSlots.clear();
    for (size_t i = 0; i < n; ++i)
        if (_colliders[i]->isTrigger()) _triggerSlots.push_back(static_cast<int>(i));
    const bool fewTriggers = _triggerSlots.size() <= kDirectTriggerTests;
    if (!fewTriggers) {
        // Many triggers: a moved solid collider asks a tree of the triggers
        // alone, so its cost does not grow with the crowd around it.
        _triggerBoxes.clear();
        _triggerLayers.clear();
        for (int slot : _triggerSlots) {
            _triggerBoxes.push_back(_boxes[static_cast<size_t>(slot)]);
            // QueryBox does not look at layers; the value only fills the list that Build expects.
            _triggerLayers.push_back(1u);
        }
        _triggerTree.Build(_triggerBoxes, _triggerLayers);
    }
    auto test = [&](size_t i, size_t j) {
        Collider* a = _colliders[i];
        Collider* b = _colliders[j];
        if (a->isTrigger() == b->isTrigger() || a->gameObject() == b->gameObject()) return;
        // Keeps a pair from being listed twice when both sides changed: with slots 2 and 5
        // changed, the pass for 2 tests the pair and the pass for 5 skips it.
        if (_changed[j] && j < i) return;  // tested from b's side already
        Collider* t = a->isTrigger() ? a : b;
        Collider* o = a->isTrigger() ? b : a;
        if (ShapeMath::Overlaps(t->worldShape(), o->worldShape()))
            _nextContacts.push_back({t->creationOrder(), o->creationOrder(), t, o});
    };
    for (size_t i = 0; i < n; ++i) {
        if (!_changed[i]) continue;
        if (!_colliders[i]->isTrigger()) {
            if (fewTriggers) {
                for (int slot : _triggerSlots) {
                    const size_t j = static_cast<size_t>(slot);
                    if (_boxes[i].Intersects(_boxes[j])) test(i, j);
                }
            } else {
                _triggerTree.QueryBox(_boxes[i], [&](int leaf) {
                    test(i, static_cast<size_t>(_triggerSlots[static_cast<size_t>(leaf)]));
                });
            }
            continue;
        }
        // A changed trigger walks the main tree, since any solid collider may be inside it,
        // including those that did not move themselves.
        _tree.QueryBox(_boxes[i], [&](int leaf) { test(i, static_cast<size_t>(leaf)); });
    }
    // Pairs are keyed by creation order because slots change when colliders are removed. The
    // sorting also fixes the order of delivery and lets the next pass search these contacts by
    // bisection.
    auto byOrder = [](const Contact& x, const Contact& y) {
        return x.triggerOrder != y.triggerOrder ? x.triggerOrder < y.triggerOrder : x.otherOrder < y.otherOrder;
    };
    std::sort(_nextContacts.begin(), _nextContacts.end(), byOrder);
    // Kept between passes; taken while delivering, should a receiver step physics again.
    std::vector<Entered> entered;
    entered.swap(_entered);
    entered.clear();
    // Must run before the swap, while _contacts still holds the previous pass. A moved pair that
    // went on overlapping is found there and not reported again.
    for (const Contact& c : _nextContacts)
        if (!std::binary_search(_contacts.begin(), _contacts.end(), c, byOrder))
            entered.push_back({c.trigger, c.other});
    std::swap(_contacts, _nextContacts);
    // Stamps are stored before any receiver runs, so a shape changed inside a callback is seen as
    // changed in the next pass.
    for (size_t i = 0; i < n; ++i) _triggerStamps[i] = _colliders[i]->shapeStamp();

    auto deliver = [](Collider* to, Collider* other) {
        // Receivers are collected first because a callback may add or destroy components while the
        // list is being walked; the references show which of them are still alive when their turn
        // comes.
        InlineList<Ref<Component>, 8> receivers;
        for (const auto& comp : to->gameObject()->components())
            if (dynamic_cast<ITriggerReceiver*>(comp.get())) receivers.emplace_back(comp.get());
        Ref<Collider> otherRef(other);
        for (size_t i = 0; i < receivers.size(); ++i) {
            auto& ref = receivers[i];
            Component* comp = ref.Get();
            if (!comp || !otherRef) continue;
            // Disabled or inactive behaviours are passed over at the moment of delivery, so one
            // switched off by an earlier receiver hears nothing. Components that are not
            // behaviours have no such check.
            if (auto* b = dynamic_cast<Behaviour*>(comp); b && !b->isActiveAndEnabled()) continue;
            World::Guard(comp, "OnTriggerEnter",
                         [&] { dynamic_cast<ITriggerReceiver*>(comp)->OnTriggerEnter(otherRef.Get()); });
        }
    };
    for (auto& e : entered) {
        if (e.trigger && e.other) deliver(e.trigger.Get(), e.other.Get());
        // Tested again because the first delivery may have destroyed either collider.
        if (e.trigger && e.other) deliver(e.other.Get(), e.trigger.Get());
    }
    entered.clear();
    // Hands the buffer back for the next pass. If a nested pass has already returned one, the
    // larger of the two is kept.
    if (entered.capacity() > _entered.capacity()) _entered.swap(entered);
}

}  // namespace engine
