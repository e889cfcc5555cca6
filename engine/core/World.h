#pragma once
// The running game: scenes, the frame loop, time, input, routines and the
// engine services (tweens, physics, navigation, ...). One World is current
// at a time; static helpers (Time, Input, Object::Destroy) act on it.
//
// Frame order of Step():
//   1. Input      platform events -> input state; UI pointer dispatch
//   2. Simulation navigation crowd -> collider sync -> trigger callbacks
//   3. Start      for behaviours that have not started
//   4. Update
//   5. Routines   waits and task continuations that are due
//   6. Tweens     scaled and unscaled
//   7. LateUpdate then late systems (camera brain, UI layout)
//   8. Render     window only
//   9. EndOfFrame pending destructions, scene unloads
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameProfiler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

enum class FramePhase { Input, Simulation, Routines, Tweens, LateSystems, Render, EndOfFrame };

// An ordered list of behaviours that tolerates removal while it is walked.
class BehaviourList {
public:
    void Add(Behaviour* b, int& slot);
    void Remove(int& slot);
    size_t size() const { return _items.size(); }
    Behaviour* operator[](size_t i) const { return _items[i]; }
    void Compact(int Behaviour::*slotMember);

private:
    std::vector<Behaviour*> _items;
    bool _holes = false;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // Runs one frame with the given real delta time (seconds).
    void Step(float unscaledDeltaSeconds);

    // Time
    float deltaTime() const { return _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    float timeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    double time() const { return _scheduler.clock().time; }
    double unscaledTime() const { return _scheduler.clock().unscaledTime; }
    double timeSinceLevelLoad() const { return _scheduler.clock().time - _levelLoadTime; }
    void ResetLevelLoadTime() { _levelLoadTime = _scheduler.clock().time; }
    int64_t frameCount() const { return _scheduler.clock().frameCount; }
    Scheduler& scheduler() { return _scheduler; }

    // Developer time controls (the inspector), on top of the game's own time
    // scale. A held world runs only its render step: nothing moves while the
    // picture and the tools stay live; StepHeld lets whole frames through.
    void SetHeld(bool held) { _held = held; }
    bool held() const { return _held; }
    void StepHeld(int frames = 1) { _heldFramesToRun += frames; }
    void SetDebugTimeScale(float scale) { _debugTimeScale = scale < 0 ? 0 : scale; }
    float debugTimeScale() const { return _debugTimeScale; }
    // Times each step of the frame while set (null: nothing is measured).
    void SetProfiler(FrameProfiler* profiler) { _profiler = profiler; }

    // Input and screen
    InputState& input() { return _input; }
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    void SetScreenSize(int width, int height) {
        _screenWidth = width;
        _screenHeight = height;
    }

    // Scenes
    Scene* bootScene() const { return _scenes.front().get(); }
    Scene* activeScene() const { return _activeScene; }
    void SetActiveScene(Scene* scene) { _activeScene = scene; }
    Scene* CreateScene(const std::string& name);
    Scene* FindScene(int handle) const;
    // Marks a scene for unloading; its objects go at the end of this frame.
    bool RequestUnload(Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }
    Scene* creationScene() const;

    // Objects built between BeginBuild and EndBuild wake up together at the
    // end, after the builder has set their fields (templates, scene builders).
    void BeginBuild(Scene* target = nullptr);
    void EndBuild();
    bool building() const { return _buildDepth > 0; }
    void DeferAwake(Component* component);
    // The components waiting to wake, from index `from` on (a builder's own).
    size_t PendingAwakeCount() const { return _pendingAwake.size(); }
    std::vector<Ref<Component>> PendingAwakeFrom(size_t from) const {
        return {_pendingAwake.begin() + std::ptrdiff_t(std::min(from, _pendingAwake.size())), _pendingAwake.end()};
    }

    // Scene-wide lookups over active objects of loaded scenes.
    template <class T> T* FindFirstObjectOfType() const {
        for (const auto& scene : _scenes) {
            if (!scene->isLoaded()) continue;
            for (const auto& root : scene->roots())
                if (auto* t = root->GetComponentInChildren<T>(false)) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& scene : _scenes) {
            if (!scene->isLoaded()) continue;
            for (const auto& root : scene->roots())
                for (T* t : root->GetComponentsInChildren<T>(false)) out.push_back(t);
        }
        return out;
    }
    GameObject* Find(const std::string& name) const;

    // Engine services: one instance of each type per world, made on first use.
    // Found through a slot per type (a type-name hash per call was a real part
    // of a busy frame: every label and agent asks).
    template <class T> T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto owned = std::make_shared<T>(*this);
        T& ref = *owned;
        _services.emplace(typeid(T), owned);
        _serviceOrder.push_back(owned);
        RememberService(ServiceSlot<T>(), &ref);
        return ref;
    }
    template <class T> T* FindService() const {
        const size_t slot = ServiceSlot<T>();
        if (slot < _serviceSlots.size() && _serviceSlots[slot]) return static_cast<T*>(_serviceSlots[slot]);
        auto it = _services.find(typeid(T));
        if (it == _services.end()) return nullptr;
        RememberService(slot, it->second.get());
        return static_cast<T*>(it->second.get());
    }
    // Whether this frame is drawn; none set: taken as drawn. The program that
    // draws sets it; systems may skip work that only a drawn frame shows.
    std::function<bool()> frameDrawn;
    bool FrameDrawn() const { return !frameDrawn || frameDrawn(); }
    // Adds a per-frame step of an engine module to a phase; lower order runs first.
    void AddFrameStep(FramePhase phase, int order, std::function<void()> step);

    // Behaviour bookkeeping (internal).
    void Enlist(Behaviour* b);
    void Delist(Behaviour* b);
    void QueueDestroy(Object* object);

    // Runs a hook of a component; an exception is logged with the component's
    // name and the frame goes on.
    template <class F> static void Guard(Component* c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportHookFailure(c, hook, e.what());
        } catch (...) {
            ReportHookFailure(c, hook, "non-standard exception");
        }
    }
    static void ReportHookFailure(Component* c, const char* hook, const char* what);

private:
    void RunPhase(FramePhase phase);
    void RunHeldFrame();
    void Mark(FrameStage stage) {
        if (_profiler) _profiler->Mark(stage);
    }
    void RunStarts();
    void RunUpdates(bool late);
    void EndOfFrame();
    void DestroyAll();

    Scheduler _scheduler;
    World* _previous = nullptr;
    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    float _timeScale = 1;
    double _levelLoadTime = 0;
    bool _held = false;
    int _heldFramesToRun = 0;
    float _debugTimeScale = 1;
    FrameProfiler* _profiler = nullptr;
    InputState _input;
    int _screenWidth = 1080;
    int _screenHeight = 1920;

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    int _nextSceneHandle = 1;

    int _buildDepth = 0;
    std::vector<Scene*> _buildTargets;
    std::vector<Ref<Component>> _pendingAwake;
    std::vector<Ref<Component>> _wakingScratch;  // keeps its capacity across builds

    BehaviourList _updateList;
    BehaviourList _startList;
    int _iterating = 0;
    std::vector<Ref<Object>> _pendingDestroy;
    std::vector<Ref<Object>> _destroyScratch;

    struct FrameStep {
        FramePhase phase;
        int order;
        std::function<void()> step;
    };
    std::vector<FrameStep> _frameSteps;
    // Steps added while a phase runs (a service made on first use) join after it.
    std::vector<FrameStep> _addedSteps;
    bool _runningPhase = false;
    void InsertFrameStep(FrameStep step);
    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
    // The services by ServiceSlot<T>() (null where none was asked for yet);
    // emptied before the services go.
    mutable std::vector<void*> _serviceSlots;
    static size_t NextServiceSlot();
    template <class T> static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    bool _serviceTeardown = false;  // the world is going: nothing is remembered any more
    void RememberService(size_t slot, void* service) const {
        if (_serviceTeardown) return;
        if (slot >= _serviceSlots.size()) _serviceSlots.resize(slot + 1, nullptr);
        _serviceSlots[slot] = service;
    }
    std::vector<std::shared_ptr<void>> _serviceOrder;
};

// Templates: named builders of fresh hierarchies (see engine/scene/Template.h).
template <class T> T* FindFirstObjectOfType() { return World::Current().FindFirstObjectOfType<T>(); }

}  // namespace engine
