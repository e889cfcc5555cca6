#pragma once
// A walker on a NavMeshSurface, moved by the surface's DetourCrowd: it heads
// for its destination at up to `speed`, changing velocity by `acceleration`,
// turning towards its motion by `angularSpeed`, and keeps `radius` away from
// other agents. Updated in the Simulation phase in scaled time. Added to a
// unit by its template; it leaves the crowd when disabled or destroyed.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/nav/NavAvoidance.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

class NavMeshSurface;
class NavigationWorld;

class NavMeshAgent : public Behaviour {
public:
    bool updatePosition = true;  // write the crowd position to the transform
    bool updateRotation = true;  // turn the transform towards the motion
    // Agents of one group (not 0) go one way together: in a lean large crowd
    // (NavigationWorld::leanLargeCrowd) a walker with only walkers of its own
    // group near steers round none of them.
    int avoidanceGroup = 0;

    float speed() const { return _speed; }
    void SetSpeed(float value);
    float acceleration() const { return _acceleration; }
    void SetAcceleration(float value);
    float angularSpeed() const { return _angularSpeed; }  // degrees per second
    void SetAngularSpeed(float value) { _angularSpeed = value < 0 ? 0 : value; }
    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    NavAvoidance obstacleAvoidanceType() const { return _avoidance; }
    void SetObstacleAvoidanceType(NavAvoidance value);

    // Walks to the mesh point nearest `target`. While stopped the destination is
    // kept and walked to on Resume. False when the agent is not on a navmesh or
    // no mesh is near the target.
    bool SetDestination(const glm::vec3& target);
    glm::vec3 destination() const { return _destination; }
    bool hasPath() const;
    bool pathPending() const;

    bool isStopped() const { return _stopped; }
    void SetIsStopped(bool value);
    void Stop() { SetIsStopped(true); }  // brakes with `acceleration`; keeps the destination
    void Resume() { SetIsStopped(false); }
    void ResetPath();  // forgets the destination

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& value);  // the current velocity; steering goes on from it
    glm::vec3 desiredVelocity() const;

    // Puts the agent at the mesh point nearest `position` at once, at rest and
    // without a path. False (nothing moves) when no mesh is near.
    bool Warp(const glm::vec3& position);

    // Path length left to the destination; 0 without one.
    float remainingDistance() const;
    bool isOnNavMesh() const { return _crowdIndex >= 0 && _surface; }
    glm::vec3 nextPosition() const;

    // Internal to the navigation module.
    bool Place(NavMeshSurface* surface, const glm::vec3& position);
    void Unplace();
    // Before a crowd update `span` seconds after the last: chooses what the
    // crowd computes for this agent; `lean`: the crowd is large and lean
    // (NavigationWorld::leanLargeCrowd).
    void PrepareStep(bool lean, float span);
    bool isResting() const { return _resting; }
    // Writes the crowd's position (carried on `ahead` seconds at the agent's
    // velocity when the crowd was not updated this frame) and turns towards the heading.
    void SyncTransform(float dt, float ahead = 0.0f);
    NavMeshSurface* surface() const { return _surface.Get(); }
    int crowdIndex() const { return _crowdIndex; }
    const glm::vec3& lastSyncedPosition() const { return _lastSynced; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PushParams();
    bool CanRest(dtCrowd& crowd, const dtCrowdAgent& agent) const;
    bool HeldUp(const dtCrowdAgent& agent, float span);
    bool AmongOwnWalkers(dtCrowd& crowd, const dtCrowdAgent& agent) const;
    void Wake();
    bool RequestTarget();
    NavigationWorld* Service() const;

    float _speed = 3.5f;
    float _acceleration = 8.0f;
    float _angularSpeed = 120.0f;
    float _radius = 0.5f;
    float _height = 2.0f;
    NavAvoidance _avoidance = NavAvoidance::Low;

    bool _hasDestination = false;
    bool _stopped = false;
    glm::vec3 _destination{0.0f};
    glm::vec3 _requested{0.0f};     // mesh point of the last request
    glm::vec3 _requestedFor{0.0f};  // the destination it was the nearest mesh point to
    bool _requestLive = false;      // the crowd holds a move request for _requested

    Ref<NavMeshSurface> _surface;
    int _crowdIndex = -1;
    glm::vec3 _lastSynced{0.0f};
    bool _registered = false;
    bool _resting = false;       // stands out of the crowd's update as a still obstacle
    glm::vec2 _stepStart{0.0f};  // where it stood when the last crowd update began (x, z)
    int _heldUpdates = 0;        // crowd updates in a row it was held up in a press
    // The heading of the last desired velocity turned to: it changes only when
    // the crowd updates, so frames between updates reuse the angle.
    glm::vec2 _headingOf{std::numeric_limits<float>::quiet_NaN()};
    float _heading = 0.0f;
    // The heading the transform faced when last read, and what it was read from.
    float _facing = 0.0f;
    glm::quat _facingRotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t _facingParentVersion = 0;
    bool _facingKnown = false;
    // The inverse of the parent's matrix, while the parent keeps its version.
    glm::mat4 _parentInverse{1.0f};
    uint64_t _parentInverseVersion = 0;
    bool _parentInverseKnown = false;
};

}  // namespace engine
