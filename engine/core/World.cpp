/*
 * Runs the game frame by frame: Step advances the clock, then takes input, simulation, starts,
 * updates, routines, tweens, late updates and rendering in a fixed order, and applies queued
 * destructions and scene unloads last. Static access such as Time and Input goes through one
 * current-world pointer, which the constructor, destructor and Step switch together with the
 * current Scheduler. Lists that game code may change during a pass are guarded by holes, parked
 * additions or swapped buffers, so a hook can create, disable or destroy things while the frame
 * runs.
 */
#include "engine/core/World.h"

#include <atomic>

#include <algorithm>
#include <chrono>

#include "engine/core/FramePool.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
World* g_current = nullptr;
}

// The behaviour keeps its own index, so Remove needs no search. It must not be in this list
// already, or the old entry could no longer be found.
void BehaviourList::Add(Behaviour* b, int& slot) {
    slot = static_cast<int>(_items.size());
    _items.push_back(b);
}

// Leaves a hole instead of shifting the rest, so a loop running over the list by index neither
// skips nor repeats an entry. A slot of -1 means not listed, which makes a second call harmless.
void BehaviourList::Remove(int& slot) {
    if (slot < 0) return;
    _items[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    _holes = true;
}

// Closes the holes in order and rewrites the moved slots: [A, null, C] becomes [A, C], and C's
// slot goes from 2 to 1. Call it after a pass, not during one, since it moves entries.
void BehaviourList::Compact(int Behaviour::*slotMember) {
    if (!_holes) return;
    size_t out = 0;
    for (Behaviour* b : _items) {
        if (!b) continue;
        b->*slotMember = static_cast<int>(out);
        _items[out++] = b;
    }
    _items.resize(out);
    _holes = false;
}

// Worlds nest: the new one becomes current and remembers the one before, which the destructor puts
// back. They therefore have to be destroyed in reverse order of creation.
World::World() {
    _previous = g_current;
    g_current = this;
    Scheduler::SetCurrent(&_scheduler);
    auto boot = std::make_unique<Scene>("Boot", _nextSceneHandle++);
    boot->_persistent = true;
    _activeScene = boot.get();
    _scenes.push_back(std::move(boot));
    // Routine and task frames of a busy round, made before its first frame.
    frame_pool::Reserve(1024, 16);
    // A busy frame's destructions (a merge takes two units and their labels).
    _pendingDestroy.reserve(64);
    _destroyScratch.reserve(64);
}

// Objects go first, while this world is still current and its services exist; then the frames of
// detached tasks, then the services.
World::~World() {
    DestroyAll();
    _scheduler.DestroyDetached();
    // Services go last, newest first: objects may have used them on the way out.
    _frameSteps.clear();
    _serviceSlots.clear();
    // Set before the first service goes, so code run by a service's destructor already sees the
    // teardown.
    _serviceTeardown = true;
    while (!_serviceOrder.empty()) _serviceOrder.pop_back();
    _services.clear();
    g_current = _previous;
    Scheduler::SetCurrent(_previous ? &_previous->_scheduler : nullptr);
}

// Takes the last root again each round rather than iterating, because destroying one object may
// remove others. It ends because destruction takes the root out of the list.
void World::DestroyAll() {
    for (auto& scene : _scenes) {
        while (!scene->_roots.empty()) Object::DestroyImmediate(scene->_roots.back().get());
    }
    _pendingDestroy.clear();
}

// Numbers are handed out per process, not per world, starting at 0, and each call uses up a new
// one.
size_t World::NextServiceSlot() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

World& World::Current() {
    if (!g_current) throw std::logic_error("no World is running");
    return *g_current;
}
World* World::CurrentOrNull() { return g_current; }

Scene* World::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(name, _nextSceneHandle++));
    return _scenes.back().get();
}

Scene* World::FindScene(int handle) const {
    for (auto& s : _scenes)
        if (s->handle() == handle) return s.get();
    return nullptr;
}

// Only marks the scene; EndOfFrame destroys its objects and frees it, so the pointer stays usable
// for the rest of the frame. Asking again before then also returns true.
bool World::RequestUnload(Scene* scene) {
    if (!scene || !scene->_loaded) return false;
    if (scene->_persistent) {
        LogError("The boot scene '{}' cannot be unloaded", scene->name());
        return false;
    }
    scene->_unloadPending = true;
    return true;
}

Scene* World::creationScene() const {
    return _buildTargets.empty() || !_buildTargets.back() ? _activeScene : _buildTargets.back();
}

// A null target inherits the scene of the enclosing build, or the active scene when there is none.
// Each call needs a matching EndBuild.
void World::BeginBuild(Scene* target) {
    ++_buildDepth;
    _buildTargets.push_back(target ? target : creationScene());
}

// Only the outermost call wakes components, so what nested builders make wakes after the whole
// build is in place.
void World::EndBuild() {
    _buildTargets.pop_back();
    if (--_buildDepth > 0) return;
    // Wake everything the builders made, in creation order.
    // Swap with a scratch list (both keep their capacity) so a build allocates nothing here.
    std::vector<Ref<Component>> pending = std::move(_wakingScratch);
    pending.clear();
    // Empties the pending list before anything wakes: an Awake that builds more objects fills a
    // fresh list, and its own EndBuild does not disturb this loop.
    pending.swap(_pendingAwake);
    for (auto& ref : pending) {
        Component* c = ref.Get();
        // An earlier Awake may have destroyed this component, leaving the reference null, or woken
        // it already.
        if (!c || c->awakened()) continue;
        GameObject* go = c->gameObject();
        if (!go->activeInHierarchy() || go->destroying()) continue;
        c->InternalAwake();
        // Tested again because the component's own Awake may have destroyed it.
        if (ref) c->InternalActivated();
    }
    pending.clear();
    // A nested build may have left a buffer in the scratch list meanwhile; the larger one is kept.
    if (pending.capacity() > _wakingScratch.capacity()) _wakingScratch = std::move(pending);
}

void World::DeferAwake(Component* component) { _pendingAwake.emplace_back(component); }

// Depth first, scenes in creation order. Pushing in reverse makes the first sibling come off the
// stack first: roots A (children B, C) and D are visited A, B, C, D. An inactive object hides its
// whole subtree.
GameObject* World::Find(const std::string& name) const {
    std::vector<GameObject*> stack;
    for (const auto& scene : _scenes) {
        if (!scene->isLoaded()) continue;
        for (auto it = scene->roots().rbegin(); it != scene->roots().rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (!g->activeInHierarchy()) continue;
            if (g->name() == name) return g;
            for (auto it = g->children().rbegin(); it != g->children().rend(); ++it) stack.push_back(it->get());
        }
    }
    return nullptr;
}

void World::AddFrameStep(FramePhase phase, int order, std::function<void()> step) {
    FrameStep s{phase, order, std::move(step)};
    // Inserting now would break the loop in RunPhase, so the step is parked until the phase ends.
    // It can still run this frame if its own phase comes later.
    if (_runningPhase) {
        _addedSteps.push_back(std::move(s));
        return;
    }
    InsertFrameStep(std::move(s));
}

void World::InsertFrameStep(FrameStep s) {
    // Finds the place after equal entries, so steps of the same phase and order run as they were
    // registered.
    auto at = std::upper_bound(_frameSteps.begin(), _frameSteps.end(), s, [](const FrameStep& a, const FrameStep& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    _frameSteps.insert(at, std::move(s));
}

// A behaviour not yet started may be in both lists; RunUpdates passes over it until its Start has
// run.
void World::Enlist(Behaviour* b) {
    if (b->hasUpdate() || b->hasLateUpdate()) _updateList.Add(b, b->updateSlot);
    if (!b->started()) _startList.Add(b, b->startSlot);
}

void World::Delist(Behaviour* b) {
    _updateList.Remove(b->updateSlot);
    _startList.Remove(b->startSlot);
}

// Holds a reference that turns null once the object is gone, so queueing an object twice destroys
// it once.
void World::QueueDestroy(Object* object) { _pendingDestroy.emplace_back(object); }

void World::ReportHookFailure(Component* c, const char* hook, const char* what) {
    LogError("{}.{} on '{}' failed: {}", TypeNameOf(*c), hook, c->name(), what);
}

void World::RunPhase(FramePhase phase) {
    _runningPhase = true;
    for (auto& s : _frameSteps)
        if (s.phase == phase) s.step();
    _runningPhase = false;
    auto added = std::move(_addedSteps);
    _addedSteps.clear();
    for (auto& s : added) InsertFrameStep(std::move(s));
}

// Reads the size again each round, which is what lets entries added by a Start be reached. Each
// entry is removed before its Start runs, so a Start that disables its own behaviour finds nothing
// left to remove.
void World::RunStarts() {
    // Behaviours enabled by a Start run their own Start in this same step.
    for (size_t i = 0; i < _startList.size(); ++i) {
        Behaviour* b = _startList[i];
        if (!b) continue;
        _startList.Remove(b->startSlot);
        if (!b->started()) b->InternalStart();
    }
    _startList.Compact(&Behaviour::startSlot);
}

// The count is fixed up front, so behaviours enlisted by a hook wait for a later pass. After a
// hook the slot is compared with b before b is touched again, since the hook may have removed or
// destroyed it.
void World::RunUpdates(bool late) {
    ++_iterating;
    const size_t count = _updateList.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = _updateList[i];
        if (!b || !b->started()) continue;
        if (late) {
            if (b->hasLateUpdate()) b->InternalLateUpdate();
        } else if (b->hasUpdate()) {
            b->InternalUpdate();
        }
        // Neither hook its own (both defaults have run): it leaves the list for good.
        if (_updateList[i] == b && !b->hasUpdate() && !b->hasLateUpdate()) _updateList.Remove(b->updateSlot);
    }
    --_iterating;
}

void World::EndOfFrame() {
    // Destructions queued while destroying are applied in the same pass.
    while (!_pendingDestroy.empty()) {
        // Swapping lets destruction hooks queue more objects without changing the list being
        // walked; the outer loop then takes those in turn.
        std::swap(_destroyScratch, _pendingDestroy);
        for (auto& ref : _destroyScratch)
            if (Object* o = ref.Get()) Object::DestroyImmediate(o);
        _destroyScratch.clear();
    }
    for (auto& scene : _scenes) {
        if (!scene->_unloadPending) continue;
        while (!scene->_roots.empty()) Object::DestroyImmediate(scene->_roots.back().get());
        scene->_unloadPending = false;
        scene->_loaded = false;
        // Moved to the boot scene before the unloaded one is freed below, so the active pointer
        // does not dangle.
        if (_activeScene == scene.get()) _activeScene = bootScene();
    }
    // Done after the loop, which must not lose elements while it walks _scenes.
    std::erase_if(_scenes, [](const std::unique_ptr<Scene>& s) { return !s->_loaded; });
}

// The caller's world is saved and put back at the end, so one world may be stepped while another
// is current.
void World::Step(float unscaledDeltaSeconds) {
    World* outer = g_current;
    g_current = this;
    Scheduler::SetCurrent(&_scheduler);
    // While held, a count above zero lets that many full frames through: with 2, two calls run
    // normally and the third only redraws.
    if (_held && _heldFramesToRun == 0) {
        RunHeldFrame();
    } else {
        if (_held) --_heldFramesToRun;
        if (_profiler) _profiler->BeginFrame();
        // Negative time counts as 0. The debug scale affects both clocks, the time scale only the
        // scaled one: 0.02 s with a debug scale of 2 and a time scale of 0.5 gives 0.04 unscaled
        // and 0.02 scaled.
        _unscaledDeltaTime = unscaledDeltaSeconds < 0 ? 0 : unscaledDeltaSeconds * _debugTimeScale;
        _deltaTime = _unscaledDeltaTime * _timeScale;
        FrameClock& clock = _scheduler.clock();
        ++clock.frameCount;
        clock.time += _deltaTime;
        clock.unscaledTime += _unscaledDeltaTime;

        RunPhase(FramePhase::Input);
        Mark(FrameStage::Input);
        RunPhase(FramePhase::Simulation);
        Mark(FrameStage::Simulation);
        // Before the updates, so a behaviour made during input or simulation starts and updates in
        // this frame, while one made in an Update starts in the next.
        RunStarts();
        Mark(FrameStage::Start);
        RunUpdates(false);
        _updateList.Compact(&Behaviour::updateSlot);
        Mark(FrameStage::Update);
        _scheduler.ResumeDue();
        RunPhase(FramePhase::Routines);
        Mark(FrameStage::Routines);
        RunPhase(FramePhase::Tweens);
        Mark(FrameStage::Tweens);
        RunUpdates(true);
        _updateList.Compact(&Behaviour::updateSlot);
        RunPhase(FramePhase::LateSystems);
        Mark(FrameStage::LateUpdate);
        RunPhase(FramePhase::Render);
        Mark(FrameStage::Render);
        // After rendering, so an object queued for destruction during the frame is still there to
        // be drawn.
        EndOfFrame();
        RunPhase(FramePhase::EndOfFrame);
        Mark(FrameStage::EndOfFrame);
        if (_profiler) _profiler->EndFrame();
    }
    // Clears one-frame input after everyone has read it, so events arriving between two steps are
    // seen by the next one. Held frames clear it too.
    _input.BeginFrame();

    g_current = outer;
    Scheduler::SetCurrent(outer ? &outer->_scheduler : nullptr);
}

void World::RunHeldFrame() {
    // No time passes and no game code runs; the frame is drawn again.
    _unscaledDeltaTime = _deltaTime = 0;
    RunPhase(FramePhase::Render);
}

// --- Time, Input, Screen: static access to the current world -------------

float Time::deltaTime() { return World::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
float Time::timeScale() { return World::Current().timeScale(); }
void Time::SetTimeScale(float scale) { World::Current().SetTimeScale(scale); }
double Time::time() { return World::Current().time(); }
double Time::unscaledTime() { return World::Current().unscaledTime(); }
double Time::timeSinceLevelLoad() { return World::Current().timeSinceLevelLoad(); }
int64_t Time::frameCount() { return World::Current().frameCount(); }
// Counts from the first call to this function, which returns about 0. It needs no current world
// and ignores time scales and holds.
double Time::realtimeSinceStartup() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Drops what is valid for one frame but keeps mouseHeld and the mouse position. Ended and canceled
// touches stay until here so that one frame sees them; the others become stationary until a new
// event changes them.
void InputState::BeginFrame() {
    mouseDown = mouseUp = false;
    textInput.clear();
    backspace = enter = back = keyDown = false;
    std::erase_if(touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches) t.phase = TouchPhase::Stationary;
}

glm::vec2 Input::mousePosition() { return World::Current().input().mousePosition; }
// Only button 0 is tracked; any other number gives false without looking up the world.
bool Input::GetMouseButton(int b) { return b == 0 && World::Current().input().mouseHeld; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && World::Current().input().mouseDown; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && World::Current().input().mouseUp; }
int Input::touchCount() { return static_cast<int>(World::Current().input().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& touches = World::Current().input().touches;
    if (index < 0 || static_cast<size_t>(index) >= touches.size()) throw std::out_of_range("touch index out of range");
    return touches[static_cast<size_t>(index)];
}
// The first touch wins over the mouse while any touch is listed.
glm::vec2 Input::primaryPointerPosition() {
    auto& in = World::Current().input();
    return in.touches.empty() ? in.mousePosition : in.touches.front().position;
}

int Screen::width() { return World::Current().screenWidth(); }
int Screen::height() { return World::Current().screenHeight(); }

}  // namespace engine
