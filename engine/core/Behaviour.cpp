#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/InlineList.h"
#include "engine/core/World.h"

namespace engine {

// Room for a couple of routine records from the start: a behaviour's first
// routine (a hit flash, a fade) then starts without allocating mid-round, and
// behaviours built ahead of play (template reserves) come ready.
Behaviour::Behaviour() { _routines.reserve(2); }

Behaviour::~Behaviour() {
    if (_inLists) World::Current().Delist(this);
    StopAllRoutines();
}

bool Behaviour::isActiveAndEnabled() const {
    return _enabled && _awakened && gameObject()->activeInHierarchy() && !gameObject()->destroying();
}

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (!_awakened || !gameObject()->activeInHierarchy()) return;
    if (value) Enter();
    else Leave();
}

void Behaviour::InternalAwake() {
    _awakened = true;
    World::Guard(this, "Awake", [this] { Awake(); });
}

void Behaviour::InternalActivated() {
    if (_enabled && !_inLists) Enter();
}

void Behaviour::InternalDeactivated(bool destroying) {
    if (_inLists) Leave();
    // Routines end with their object's activity, not with the enabled flag.
    StopAllRoutines();
}

void Behaviour::InternalDestroy() {
    if (_inLists) Leave();
    StopAllRoutines();
    if (_awakened) World::Guard(this, "OnDestroy", [this] { OnDestroy(); });
}

void Behaviour::Enter() {
    _inLists = true;
    World::Current().Enlist(this);
    World::Guard(this, "OnEnable", [this] { OnEnable(); });
}

void Behaviour::Leave() {
    _inLists = false;
    World::Current().Delist(this);
    World::Guard(this, "OnDisable", [this] { OnDisable(); });
}

void Behaviour::InternalStart() {
    _started = true;
    World::Guard(this, "Start", [this] { Start(); });
}

void Behaviour::Update() { _defaultHooks |= kDefaultUpdate; }
void Behaviour::LateUpdate() { _defaultHooks |= kDefaultLateUpdate; }

void Behaviour::InternalUpdate() {
    World::Guard(this, "Update", [this] { Update(); });
}

void Behaviour::InternalLateUpdate() {
    World::Guard(this, "LateUpdate", [this] { LateUpdate(); });
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    auto frame = routine.Release();
    if (!frame) return {};
    if (!gameObject()->activeInHierarchy() || gameObject()->destroying()) {
        LogError("Routine couldn't be started because '{}' is inactive", name());
        frame.destroy();
        return {};
    }
    // Drop the records of routines that have finished.
    std::erase_if(_routines, [](const IntrusivePtr<RoutineState>& s) { return s->done; });
    IntrusivePtr<RoutineState> state(new RoutineState());
    state->frame = frame;
    state->owner = Ref<Object>(this);
    frame.promise().root = state.get();
    _routines.push_back(state);
    ResumeUnder(state.get(), frame);
    return RoutineHandle(state);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (RoutineState* s = handle.state()) {
        for (auto& mine : _routines)
            if (mine.get() == s) {
                s->Stop();
                return;
            }
    }
}

void Behaviour::StopAllRoutines() {
    if (_routines.empty()) return;
    // Stopping may run code that starts routines here; stop a snapshot.
    InlineList<IntrusivePtr<RoutineState>, 8> routines;
    for (auto& s : _routines) routines.push_back(s);
    _routines.clear();  // keeps its capacity
    routines.ForEach([](IntrusivePtr<RoutineState>& s) { s->Stop(); });
    // Routines that are on the stack right now finish stopping when they yield;
    // keep their records until then.
    routines.ForEach([this](IntrusivePtr<RoutineState>& s) {
        if (!s->done) _routines.push_back(s);
    });
}

}  // namespace engine
