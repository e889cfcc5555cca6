#pragma once
// Holds every suspended wait of routines and tasks and resumes the due ones
// once per frame (step 5 of World::Step). Waits register when they suspend and
// unregister when their coroutine frame is destroyed, so a stopped routine is
// never resumed. Also keeps detached (fire-and-forget) tasks so the world can
// tear them down. Main thread only; no allocation once its vectors have grown.
#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

struct FrameClock {
    int64_t frameCount = 0;
    double time = 0;          // scaled seconds
    double unscaledTime = 0;  // real seconds
};

class Scheduler;

// One suspended wait. Lives inside the awaiting coroutine's frame.
struct WaitNode {
    std::coroutine_handle<> handle;
    RoutineState* root = nullptr;
    Scheduler* scheduler = nullptr;
    int slot = -1;
    virtual bool Ready(const FrameClock& clock) = 0;

protected:
    ~WaitNode();
};

// Detached task frames, linked through their promises.
struct DetachedLink {
    DetachedLink* prev = nullptr;
    DetachedLink* next = nullptr;
    std::coroutine_handle<> frame;
};

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    static Scheduler& Current();
    static Scheduler* CurrentOrNull();
    static void SetCurrent(Scheduler* scheduler);

    const FrameClock& clock() const { return _clock; }
    FrameClock& clock() { return _clock; }

    void Add(WaitNode* node);
    void Remove(WaitNode* node);
    // Resumes every wait that was registered before this call and is due.
    void ResumeDue();
    size_t waitingCount() const { return _live; }
    // Calls f(const WaitNode&) for every suspended wait (tools: who is waiting).
    template <class F> void ForEachWait(F&& f) const {
        for (const WaitNode* n : _nodes)
            if (n) f(*n);
    }

    void AddDetached(DetachedLink* link);
    void RemoveDetached(DetachedLink* link);
    // Destroys every detached task frame (world teardown).
    void DestroyDetached();

private:
    void Compact();
    FrameClock _clock;
    std::vector<WaitNode*> _nodes;
    size_t _live = 0;
    bool _resuming = false;
    DetachedLink _detached;  // sentinel
};

}  // namespace engine
