#pragma once
// A component with an enabled flag and the per-frame hooks. Hooks run only
// while the object is active in the hierarchy and the behaviour is enabled:
//   Awake      once, when the object is first active (after a builder finishes)
//   OnEnable   each time it becomes active+enabled
//   Start      once, in the frame's start step before its first Update
//   Update     each frame, step 4 (scaled and unscaled time both advance)
//   LateUpdate each frame, step 7, after tweens
//              (the default Update and LateUpdate do nothing and say so when
//              they run: the frame loop calls them once, then skips them, and
//              a behaviour with neither of its own leaves the frame's list;
//              an override never calls them)
//   OnDisable  when it stops being active+enabled (also before OnDestroy)
//   OnDestroy  when destroyed, if it was awakened
// Routines started on a behaviour belong to it: they stop when its object is
// deactivated or the behaviour is destroyed.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // Room for `count` routines running at once: starting them allocates no list.
    void ReserveRoutines(size_t count) { _routines.reserve(count); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Frame-loop entry points (guarded). Internal to the engine.
    void InternalAwake() override;
    void InternalActivated() override;
    void InternalDeactivated(bool destroying) override;
    void InternalDestroy() override;
    void InternalStart();
    void InternalUpdate();
    void InternalLateUpdate();
    bool started() const { return _started; }
    // False once the default (empty) Update or LateUpdate has run.
    bool hasUpdate() const { return !(_defaultHooks & kDefaultUpdate); }
    bool hasLateUpdate() const { return !(_defaultHooks & kDefaultLateUpdate); }
    int updateSlot = -1;
    int startSlot = -1;

private:
    void Enter();
    void Leave();
    bool _enabled = true;
    bool _started = false;
    bool _inLists = false;
    static constexpr unsigned char kDefaultUpdate = 1, kDefaultLateUpdate = 2;
    unsigned char _defaultHooks = 0;
    std::vector<IntrusivePtr<RoutineState>> _routines;
};

}  // namespace engine
