#pragma once
// The per-world tween engine: a pool of tween records, the list of running
// top-level tweens and their update in the world's Tweens frame step. Records
// are reused and handles are generation-checked, so making and killing tweens
// after warm-up allocates nothing. Use the factories of Tweens.h.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class World;

namespace tween_detail {

using Getter = InlineFunction<glm::vec4()>;
using Setter = InlineFunction<void(const glm::vec4&)>;

struct SequenceItem {
    float start = 0;
    float duration = 0;
    uint32_t child = UINT32_MAX;  // record index, or UINT32_MAX for a callback
    TweenCallback callback;
};

// What a record needs only when a tween starts, ends or belongs to a
// sequence: kept apart so that the records the update walks stay small.
struct TweenExtras {
    Getter getter;
    Getter endAtStart;  // when set, "to" is computed when the tween starts
    TweenCallback onComplete;
    TweenCallback onKill;
    std::vector<SequenceItem> items;
    float lastAddedStart = 0;
};

struct alignas(64) TweenRecord {
    // First cache line: all the per-frame update of a running tweener reads
    // besides its setter.
    uint32_t generation = 1;
    bool alive : 1 = false;
    bool isSequence : 1 = false;
    bool unscaled : 1 = false;
    bool backwards : 1 = false;
    bool playing : 1 = true;
    bool complete : 1 = false;
    bool autoKill : 1 = true;
    bool started : 1 = false;
    bool hasTarget : 1 = false;
    bool quat : 1 = false;
    bool alphaOnly : 1 = false;  // "to" is the start colour with this alpha
    Ease ease = Ease::OutQuad;
    float duration = 0;  // one loop
    float position = 0;  // inside the current loop
    float timeScale = 1;
    Ref<Object> target;
    // Tweener values: component-wise lerp, or slerp when quat (x, y, z, w).
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    // Second line: the setter's call pointer and the start of what it captured.
    Setter setter;

    int loops = 1;
    int completedLoops = 0;
    float lastRendered = -1;  // sequences: last rendered position, -1 before the loop's first render
    int parent = -1;          // owning sequence, -1 when top-level
    uint32_t activeSlot = UINT32_MAX;
    TweenExtras* extras = nullptr;  // owned by the manager's record block
};

}  // namespace tween_detail

class TweenManager {
public:
    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the current world (made on first use).
    static TweenManager& Get();
    // The manager of the current world, or null when it has none yet.
    static TweenManager* Find();

    // A tween of a getter/setter pair from the value at its start to `end`.
    // With a target, a destroyed target kills the tween before the pair is used.
    Tween Create(Object* target, bool needsTarget, tween_detail::Getter getter, tween_detail::Setter setter,
                 const glm::vec4& end, float duration, bool quat = false);
    Sequence CreateSequence();

    // One update of every running top-level tween; called by the frame step.
    void Update(float scaledDelta, float unscaledDelta);
    void KillAll();
    // Kills the top-level tweens bound to a target; returns how many.
    int KillTweensOf(const Object* target, bool complete = false);

    size_t activeCount() const { return _activeCount; }
    // Calls f(const Object* target) for every running top-level tween (null
    // for a tween without a target); tools list the owners this way.
    template <class F> void ForEachActiveTarget(F&& f) const {
        for (uint32_t i : _active)
            if (i != UINT32_MAX && _records[i]->alive) f(_records[i]->target.Get());
    }
    size_t poolSize() const { return _records.size(); }
    uint32_t id() const { return _id; }

    // Handle operations (see Tween.h).
    tween_detail::TweenRecord* Resolve(const Tween& t) const;
    void Play(uint32_t i);
    void PlayForward(uint32_t i);
    void PlayBackwards(uint32_t i);
    void Rewind(uint32_t i);
    void Goto(uint32_t i, float time, bool andPlay);
    void Complete(uint32_t i);
    void Kill(uint32_t i, bool complete);
    void Add(uint32_t sequence, float atTime, bool join, const Tween& tween);
    void AddCallback(uint32_t sequence, float atTime, TweenCallback callback);
    void AddInterval(uint32_t sequence, float seconds);

private:
    using Record = tween_detail::TweenRecord;
    Tween Handle(uint32_t i) const;
    uint32_t Allocate();
    void Release(uint32_t i);
    void AddActive(uint32_t i);
    void RemoveActive(uint32_t i);
    void CompactActive();
    // Ends an update or a walk over the active list: frees what was killed meanwhile.
    void EndBatch();
    void Startup(Record& r);
    // Steps a top-level tween by dt seconds of its own time.
    void Advance(uint32_t i, float dt);
    // Renders record i at pos inside its loop. False when i died meanwhile.
    bool Render(uint32_t i, float pos, bool fire);
    bool RenderSequence(uint32_t i, float pos, bool fire);
    bool RenderChild(uint32_t child, float local, bool fire);
    void ApplyValue(Record& r, float pos);
    void Finish(uint32_t i);
    bool Call(uint32_t i, TweenCallback& cb);
    bool Alive(uint32_t i, uint32_t gen) const { return _records[i]->alive && _records[i]->generation == gen; }

    // Records live in blocks that never move, so a record reference stays
    // valid while callbacks make new tweens; _records indexes them.
    struct RecordBlock;
    void AddBlock();

    World& _world;
    uint32_t _id;
    std::vector<std::unique_ptr<RecordBlock>> _blocks;
    std::vector<Record*> _records;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _active;  // UINT32_MAX marks a hole
    std::vector<uint32_t> _pendingFree;
    size_t _activeCount = 0;
    size_t _holes = 0;
    int _updating = 0;
};

}  // namespace engine
