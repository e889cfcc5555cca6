#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

namespace {
constexpr float kSameTargetSqr = 1e-6f;
// Two agents nearer than this share of their touching distance press into each other.
constexpr float kPressedShare = 0.75f;
// A walker that moved less than this share of a full-speed stride in an update is held up.
constexpr float kHeldStride = 0.25f;
// A held-up walker still samples avoidance on every this many updates, to find a way round.
constexpr int kHeldSampleEvery = 4;

glm::vec3 Vec(const float* v) { return {v[0], v[1], v[2]}; }
}  // namespace

// Null when there is no current world, which Warp checks for.
NavigationWorld* NavMeshAgent::Service() const {
    World* w = World::CurrentOrNull();
    return w ? &w->Service<NavigationWorld>() : nullptr;
}

// Registration comes before placing, because Place refuses an unregistered agent. Where no surface
// is found the agent stays registered but unplaced.
void NavMeshAgent::OnEnable() {
    NavigationWorld& nav = World::Current().Service<NavigationWorld>();
    nav.AddAgent(this);
    _registered = true;
    const glm::vec3 p = transform()->position();
    if (NavMeshSurface* s = nav.SurfaceAt(p)) Place(s, p);
}

// The flag is cleared first, so Place refuses from here on. With a navigation service the removal
// goes through it; without one the slot is given up directly.
void NavMeshAgent::OnDisable() {
    if (!_registered) return;
    _registered = false;
    if (World* w = World::CurrentOrNull())
        if (auto* nav = w->FindService<NavigationWorld>()) {
            nav->RemoveAgent(this);
            return;
        }
    Unplace();
}

bool NavMeshAgent::Place(NavMeshSurface* surface, const glm::vec3& position) {
    Unplace();
    if (!surface || !surface->crowd() || !_registered) return false;
    unsigned int ref = 0;
    glm::vec3 nearest;
    if (!surface->FindNearest(position, Service()->placementExtents, ref, nearest)) return false;
    dtCrowdAgentParams params{};
    params.radius = _radius;
    params.height = _height;
    params.maxAcceleration = _acceleration;
    params.maxSpeed = _speed;
    params.collisionQueryRange = _radius * 3.0f;
    params.pathOptimizationRange = _radius * 30.0f;
    params.separationWeight = 2.0f;
    params.obstacleAvoidanceType = static_cast<unsigned char>(_avoidance == NavAvoidance::None ? 0 : int(_avoidance));
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION |
                         (_avoidance == NavAvoidance::None ? 0 : DT_CROWD_OBSTACLE_AVOIDANCE);
    params.userData = this;  // who a neighbour is (PrepareStep)
    int index = surface->crowd()->addAgent(&nearest.x, &params);
    if (index < 0 && surface->GrowCrowd()) index = surface->crowd()->addAgent(&nearest.x, &params);
    if (index < 0) {
        LogWarning("NavMeshAgent '{}': the crowd of '{}' is full ({} agents)", name(), surface->name(),
                   surface->maxAgents);
        return false;
    }
    _surface = surface;
    _crowdIndex = index;
    _requestLive = false;
    _stepStart = {nearest.x, nearest.z};
    if (updatePosition) transform()->SetPosition(nearest);
    _lastSynced = updatePosition ? nearest : transform()->position();
    if (_hasDestination && !_stopped) RequestTarget();
    return true;
}

void NavMeshAgent::Unplace() {
    if (_crowdIndex >= 0)
        if (NavMeshSurface* s = _surface.Get(); s && s->crowd()) s->crowd()->removeAgent(_crowdIndex);
    _crowdIndex = -1;
    _resting = false;
    _heldUpdates = 0;
    _surface = nullptr;
    _requestLive = false;
}

void NavMeshAgent::PushParams() {
    if (!isOnNavMesh()) return;
    dtCrowd* crowd = _surface->crowd();
    // Starts from the slot's present values, so those not set here, such as the separation weight,
    // survive.
    dtCrowdAgentParams params = crowd->getAgent(_crowdIndex)->params;
    params.radius = _radius;
    params.height = _height;
    params.maxAcceleration = _acceleration;
    params.maxSpeed = _speed;
    params.collisionQueryRange = _radius * 3.0f;
    params.pathOptimizationRange = _radius * 30.0f;
    params.obstacleAvoidanceType = static_cast<unsigned char>(_avoidance == NavAvoidance::None ? 0 : int(_avoidance));
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION |
                         (_avoidance == NavAvoidance::None ? 0 : DT_CROWD_OBSTACLE_AVOIDANCE);
    crowd->updateAgentParameters(_crowdIndex, &params);
}

void NavMeshAgent::SetSpeed(float value) {
    _speed = value < 0 ? 0 : value;
    PushParams();
}
void NavMeshAgent::SetAcceleration(float value) {
    _acceleration = value < 0 ? 0 : value;
    PushParams();
}
void NavMeshAgent::SetRadius(float value) {
    _radius = value < 0 ? 0 : value;
    PushParams();
}
void NavMeshAgent::SetHeight(float value) {
    // Detour needs a height above zero, whereas a radius of zero is allowed.
    _height = value <= 0 ? 0.01f : value;
    PushParams();
}
void NavMeshAgent::SetObstacleAvoidanceType(NavAvoidance value) {
    _avoidance = value;
    PushParams();
}

// While stopped, the target is only stored and true is returned without a search; SetIsStopped
// requests it on resuming.
bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!isOnNavMesh()) {
        LogWarning("NavMeshAgent '{}': SetDestination needs an agent placed on a navmesh", name());
        return false;
    }
    _destination = target;
    _hasDestination = true;
    if (_stopped) return true;
    return RequestTarget();
}

bool NavMeshAgent::RequestTarget() {
    if (!isOnNavMesh()) return false;
    dtCrowd* crowd = _surface->crowd();
    const dtCrowdAgent* ag = crowd->getAgent(_crowdIndex);
    // The same destination again (the AI repeats it every search): the crowd
    // walks there already, and the mesh point nearest it is the one it has.
    if (_requestLive && std::memcmp(&_destination, &_requestedFor, sizeof _requestedFor) == 0 &&
        ag->targetState != DT_CROWDAGENT_TARGET_FAILED && ag->targetState != DT_CROWDAGENT_TARGET_NONE)
        return true;
    unsigned int ref = 0;
    glm::vec3 nearest;
    if (!_surface->FindNearest(_destination, Service()->destinationExtents, ref, nearest)) {
        _hasDestination = false;
        return false;
    }
    const glm::vec3 d = nearest - _requested;
    // The same target again (the AI repeats it every search): keep the path it has.
    if (_requestLive && glm::dot(d, d) < kSameTargetSqr && ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
        ag->targetState != DT_CROWDAGENT_TARGET_NONE)
        return true;
    if (!crowd->requestMoveTarget(_crowdIndex, ref, &nearest.x)) return false;
    _requested = nearest;
    _requestedFor = _destination;
    _requestLive = true;
    return true;
}

// Also true while the path is still being worked out; pathPending tells the two apart.
bool NavMeshAgent::hasPath() const {
    if (!isOnNavMesh() || !_hasDestination || _stopped) return false;
    const unsigned char st = _surface->crowd()->getAgent(_crowdIndex)->targetState;
    return st != DT_CROWDAGENT_TARGET_NONE && st != DT_CROWDAGENT_TARGET_FAILED;
}

bool NavMeshAgent::pathPending() const {
    if (!isOnNavMesh()) return false;
    const unsigned char st = _surface->crowd()->getAgent(_crowdIndex)->targetState;
    return st == DT_CROWDAGENT_TARGET_REQUESTING || st == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           st == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Stopping clears the crowd's target but keeps the destination for resuming. A change made while
// unplaced is just recorded, and Place reads it later.
void NavMeshAgent::SetIsStopped(bool value) {
    if (_stopped == value) return;
    _stopped = value;
    if (!isOnNavMesh()) return;
    if (_stopped) {
        _surface->crowd()->resetMoveTarget(_crowdIndex);
        _requestLive = false;
    } else if (_hasDestination) {
        RequestTarget();
    }
}

// Unlike stopping, this forgets the destination; the stopped flag is left alone.
void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    if (!isOnNavMesh()) return;
    _surface->crowd()->resetMoveTarget(_crowdIndex);
    _requestLive = false;
}

glm::vec3 NavMeshAgent::velocity() const {
    return isOnNavMesh() ? Vec(_surface->crowd()->getAgent(_crowdIndex)->vel) : glm::vec3(0.0f);
}

// The velocity the crowd steers towards after avoidance; velocity() is the actual one, which
// follows it within the acceleration limit.
glm::vec3 NavMeshAgent::desiredVelocity() const {
    return isOnNavMesh() ? Vec(_surface->crowd()->getAgent(_crowdIndex)->nvel) : glm::vec3(0.0f);
}

void NavMeshAgent::SetVelocity(const glm::vec3& value) {
    if (!isOnNavMesh()) return;
    Wake();
    dtCrowdAgent* ag = _surface->crowd()->getEditableAgent(_crowdIndex);
    ag->vel[0] = value.x;
    ag->vel[1] = value.y;
    ag->vel[2] = value.z;
}

// The crowd's own position, without the look-ahead that SyncTransform may add.
glm::vec3 NavMeshAgent::nextPosition() const {
    return isOnNavMesh() ? Vec(_surface->crowd()->getAgent(_crowdIndex)->npos) : transform()->position();
}

// With no surface at the position, the agent and its path stay untouched. Otherwise the
// destination is dropped before Place, which would request it again from the new spot.
bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavigationWorld* nav = Service();
    if (!nav || !_registered) return false;
    NavMeshSurface* s = nav->SurfaceAt(position);
    if (!s) return false;
    _hasDestination = false;
    return Place(s, position);
}

// Zero also means no path, so it does not prove arrival. From the origin over corners (3,0,0) and
// (3,0,4) it gives 3 + 4 = 7; if the last corner is not the end and the target is (3,0,10), 6 more
// are added.
float NavMeshAgent::remainingDistance() const {
    if (!hasPath()) return 0.0f;
    const dtCrowdAgent* ag = _surface->crowd()->getAgent(_crowdIndex);
    glm::vec3 from = Vec(ag->npos);
    if (ag->ncorners == 0) return glm::distance(from, _requested);
    float total = 0.0f;
    for (int i = 0; i < ag->ncorners; ++i) {
        const glm::vec3 c = Vec(&ag->cornerVerts[i * 3]);
        total += glm::distance(from, c);
        from = c;
    }
    // Only the next few corners are known; the rest is taken as straight.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) total += glm::distance(from, _requested);
    return total;
}

void NavMeshAgent::PrepareStep(bool lean, float span) {
    if (!isOnNavMesh()) return;
    dtCrowd* crowd = _surface->crowd();
    dtCrowdAgent* ag = crowd->getEditableAgent(_crowdIndex);
    const bool walking = _hasDestination && !_stopped;
    if (_resting && (walking || !lean)) Wake();
    else if (!_resting && !walking && lean && CanRest(*crowd, *ag)) {
        // Out of the crowd's update (it steps walking agents only); the
        // others see a still obstacle where it stands.
        ag->state = DT_CROWDAGENT_STATE_INVALID;
        std::memset(ag->dvel, 0, sizeof ag->dvel);
        std::memset(ag->nvel, 0, sizeof ag->nvel);
        _resting = true;
    }
    const bool held = HeldUp(*ag, span) && lean && walking;
    if (_resting || _avoidance == NavAvoidance::None) return;
    // Sampled avoidance wobbles a lone walker off its line, and an agent without
    // a target has nowhere to steer: only walkers that had neighbours on the
    // last step pay for it (the others are still kept apart by collisions).
    // In a lean crowd one among walkers of its own group needs none either,
    // and one held up in a press looks for a way round now and then only.
    bool sample = walking && ag->nneis > 0 && !(lean && AmongOwnWalkers(*crowd, *ag));
    if (held) sample = sample && ++_heldUpdates % kHeldSampleEvery == 0;
    else _heldUpdates = 0;
    if (sample) ag->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    else ag->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
}

bool NavMeshAgent::CanRest(dtCrowd& crowd, const dtCrowdAgent& ag) const {
    if (ag.state != DT_CROWDAGENT_STATE_WALKING || ag.vel[0] != 0.0f || ag.vel[1] != 0.0f || ag.vel[2] != 0.0f)
        return false;
    // Resting while pressed into a resting one would keep the two overlapped
    // (a walking neighbour still moves out of the way itself).
    for (int j = 0; j < ag.nneis; ++j) {
        const dtCrowdAgent* other = crowd.getAgent(ag.neis[j].idx);
        if (!other->active || other->state == DT_CROWDAGENT_STATE_WALKING) continue;
        const float reach = ag.params.radius + other->params.radius;
        const float dx = other->npos[0] - ag.npos[0], dz = other->npos[2] - ag.npos[2];
        if (dx * dx + dz * dz < reach * reach * kPressedShare * kPressedShare) return false;
    }
    return true;
}

bool NavMeshAgent::AmongOwnWalkers(dtCrowd& crowd, const dtCrowdAgent& ag) const {
    if (avoidanceGroup == 0) return false;
    for (int j = 0; j < ag.nneis; ++j) {
        // Neighbours are last update's: one may have left the crowd since.
        const dtCrowdAgent* other = crowd.getAgent(ag.neis[j].idx);
        if (!other->active) continue;
        const auto* agent = static_cast<const NavMeshAgent*>(other->params.userData);
        if (!agent || agent->avoidanceGroup != avoidanceGroup || agent->_resting || agent->_stopped ||
            !agent->_hasDestination)
            return false;
    }
    return true;
}

bool NavMeshAgent::HeldUp(const dtCrowdAgent& ag, float span) {
    const glm::vec2 at(ag.npos[0], ag.npos[2]);
    const glm::vec2 moved = at - _stepStart;
    _stepStart = at;
    const float stride = kHeldStride * ag.params.maxSpeed * span;
    return ag.targetState == DT_CROWDAGENT_TARGET_VALID && glm::dot(moved, moved) < stride * stride;
}

void NavMeshAgent::Wake() {
    if (!_resting) return;
    _resting = false;
    if (isOnNavMesh()) _surface->crowd()->getEditableAgent(_crowdIndex)->state = DT_CROWDAGENT_STATE_WALKING;
}

void NavMeshAgent::SyncTransform(float dt, float ahead) {
    if (!isOnNavMesh()) return;
    const dtCrowdAgent* ag = _surface->crowd()->getAgent(_crowdIndex);
    Transform* t = transform();
    Transform* parent = t->parent();
    if (updatePosition) {
        const glm::vec3 p = Vec(ag->npos) + (ahead > 0.0f ? Vec(ag->vel) * ahead : glm::vec3(0.0f));
        // As Transform::SetPosition, with the parent's inverse kept while the parent stays put.
        if (parent) {
            const glm::mat4& parentMatrix = parent->localToWorldMatrix();
            if (!_parentInverseKnown || parent->version() != _parentInverseVersion) {
                _parentInverse = glm::inverse(parentMatrix);
                _parentInverseVersion = parent->version();
                _parentInverseKnown = true;
            }
            t->SetLocalPosition(glm::vec3(_parentInverse * glm::vec4(p, 1.0f)));
        } else {
            t->SetLocalPosition(p);
        }
        _lastSynced = p;
    }
    if (!updateRotation || _angularSpeed <= 0.0f) return;
    const glm::vec2 dir(ag->nvel[0], ag->nvel[2]);
    if (glm::dot(dir, dir) < 1e-4f) return;
    // The heading it faces, read again only once its rotation or its parent changed.
    const uint64_t parentVersion = parent ? parent->version() : 0;
    if (!_facingKnown || parentVersion != _facingParentVersion ||
        std::memcmp(&t->localRotation(), &_facingRotation, sizeof _facingRotation) != 0) {
        const glm::vec3 fwd = t->forward();
        _facing = std::atan2(fwd.x, fwd.z);
        _facingRotation = t->localRotation();
        _facingParentVersion = parent ? parent->version() : 0;
        _facingKnown = true;
    }
    const float current = _facing;
    // Compared bit for bit: atan2 tells +0 from -0.
    if (std::memcmp(&dir, &_headingOf, sizeof dir) != 0) {
        _headingOf = dir;
        _heading = std::atan2(dir.x, dir.y);
    }
    const float wanted = _heading;
    float delta = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    const float maxTurn = glm::radians(_angularSpeed) * dt;
    if (delta > maxTurn) delta = maxTurn;
    if (delta < -maxTurn) delta = -maxTurn;
    t->SetRotation(glm::angleAxis(current + delta, glm::vec3(0, 1, 0)));
}

}  // namespace engine
