/*
 * Owns the pooled records behind tween handles and moves them forward once per frame. Create and
 * CreateSequence take a record from the free list and put it on the active list, which Update
 * walks; Advance handles loop ends, Render writes values, and Finish and Kill end the tween. A
 * tween added to a sequence leaves the active list and is rendered by its parent from then on.
 * Callbacks can kill or create tweens at nearly every step, so code compares generations after
 * calling out. While a batch is running, freed slots and list compaction wait until EndBatch.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

using tween_detail::SequenceItem;
using tween_detail::TweenRecord;

namespace {
// Starts at 1 so that a default handle, whose manager id is 0, matches no manager.
uint32_t g_nextManagerId = 1;
constexpr uint32_t kNone = UINT32_MAX;
// A run of tiny loops inside one frame is folded rather than walked loop by loop.
constexpr int kMaxLoopsPerUpdate = 64;
// How many active tweens ahead the update asks for the next records.
constexpr size_t kPrefetchAhead = 8;

// Length of the whole run: 0.5 s with 3 loops gives 1.5. An endless tween (negative loops) counts
// as one loop.
float TotalOf(const TweenRecord& r) { return r.duration * static_cast<float>(std::max(1, r.loops)); }
}  // namespace

// Records live in fixed blocks that stay in place when the pool grows, so a Record reference held
// across a callback still points at the same slot. Extras sit in a separate array, which keeps
// callbacks and items out of the memory the frame walk reads.
struct TweenManager::RecordBlock {
    static constexpr uint32_t kSize = 64;
    Record records[kSize];
    tween_detail::TweenExtras extras[kSize];
};

TweenManager::TweenManager(World& world) : _world(world), _id(g_nextManagerId++) {
    // Records for a busy round made up front, each with room for a short
    // sequence, so that starting tweens during play allocates nothing.
    constexpr uint32_t kPrewarmRecords = 256;
    constexpr size_t kPrewarmSequenceItems = 8;
    _active.reserve(kPrewarmRecords);
    while (_records.size() < kPrewarmRecords) AddBlock();
    for (Record* r : _records) r->extras->items.reserve(kPrewarmSequenceItems);
    // The step passes both clocks because each tween picks one through its unscaled flag.
    world.AddFrameStep(FramePhase::Tweens, 0, [this] { Update(_world.deltaTime(), _world.unscaledDeltaTime()); });
}

// Defined here because destroying the blocks needs the full RecordBlock type, which is defined
// only in this source file.
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Get() { return World::Current().Service<TweenManager>(); }

TweenManager* TweenManager::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindService<TweenManager>() : nullptr;
}

// The generation check catches a slot that was reused: a handle made at generation 4 fails once
// Kill has raised the record to 5, even if a new tween lives there.
TweenRecord* TweenManager::Resolve(const Tween& t) const {
    if (t.managerId != _id || t.index >= _records.size()) return nullptr;
    TweenRecord* r = _records[t.index];
    return (r->alive && r->generation == t.generation) ? r : nullptr;
}

Tween TweenManager::Handle(uint32_t i) const {
    Tween t;
    t.managerId = _id;
    t.index = i;
    t.generation = _records[i]->generation;
    return t;
}

void TweenManager::AddBlock() {
    auto block = std::make_unique<RecordBlock>();
    const auto first = static_cast<uint32_t>(_records.size());
    for (uint32_t k = 0; k < RecordBlock::kSize; ++k) {
        block->records[k].extras = &block->extras[k];
        _records.push_back(&block->records[k]);
    }
    _blocks.push_back(std::move(block));
    // Killing must never allocate: the free list can hold every record.
    _free.reserve(_records.size());
    _pendingFree.reserve(_records.size());
    // The list is popped from the back, so indices go in from high to low: a block starting at 64
    // pushes 127 down to 64, and 64 comes out next.
    for (auto i = static_cast<uint32_t>(_records.size()); i-- > first;) _free.push_back(i);  // handed out low first
}

// Resets the plain fields of a reused slot. The generation is left alone, because restarting it
// could make an old handle match again; callbacks and items were already cleared by Release.
uint32_t TweenManager::Allocate() {
    if (_free.empty()) AddBlock();
    const uint32_t i = _free.back();
    _free.pop_back();
    Record& r = *_records[i];
    r.alive = true;
    r.isSequence = false;
    r.parent = -1;
    r.duration = 0;
    r.ease = Ease::OutQuad;
    r.loops = 1;
    r.completedLoops = 0;
    r.position = 0;
    // Lies before every valid position, so an item starting at 0 counts as crossed on the first
    // render.
    r.lastRendered = -1;
    r.timeScale = 1;
    r.unscaled = false;
    r.backwards = false;
    r.playing = true;
    r.complete = false;
    r.autoKill = true;
    r.started = false;
    r.hasTarget = false;
    r.quat = false;
    r.alphaOnly = false;
    r.from = r.to = glm::vec4(0.0f);
    r.extras->lastAddedStart = 0;
    return i;
}

// Resets the stored functions now, so their captures do not live on in a free slot.
void TweenManager::Release(uint32_t i) {
    Record& r = *_records[i];
    r.target = nullptr;
    r.setter.Reset();
    tween_detail::TweenExtras& x = *r.extras;
    x.getter.Reset();
    x.endAtStart.Reset();
    x.onComplete.Reset();
    x.onKill.Reset();
    x.items.clear();
    // During a batch the slot is held back, so an index still in use further up the call chain
    // cannot suddenly name a new tween.
    if (_updating > 0) _pendingFree.push_back(i);
    else _free.push_back(i);
}

void TweenManager::AddActive(uint32_t i) {
    // Reclaims holes before the vector would have to grow. Not done during a batch, since moving
    // entries would make the walk skip or repeat tweens.
    if (_active.size() == _active.capacity() && _holes > 0 && _updating == 0) CompactActive();
    _records[i]->activeSlot = static_cast<uint32_t>(_active.size());
    _active.push_back(i);
    ++_activeCount;
}

void TweenManager::RemoveActive(uint32_t i) {
    Record& r = *_records[i];
    // Already off the list, as for a tween that was added to a sequence.
    if (r.activeSlot == kNone) return;
    // Leaves a hole instead of erasing, so the other tweens keep their slots while a walk is under
    // way.
    _active[r.activeSlot] = kNone;
    r.activeSlot = kNone;
    --_activeCount;
    ++_holes;
}

// Closes the holes in place and keeps the order: [5, none, 7] becomes [5, 7], and record 7 gets
// slot 1. Writing never overtakes reading because out is at most k.
void TweenManager::CompactActive() {
    size_t out = 0;
    for (size_t k = 0; k < _active.size(); ++k) {
        const uint32_t i = _active[k];
        if (i == kNone) continue;
        _records[i]->activeSlot = static_cast<uint32_t>(out);
        _active[out++] = i;
    }
    _active.resize(out);
    _holes = 0;
}

// Only stores what the tween needs; the start value is read by Startup at the first render. A
// missing required target yields an empty handle, on which chained calls do nothing.
Tween TweenManager::Create(Object* target, bool needsTarget, tween_detail::Getter getter, tween_detail::Setter setter,
                           const glm::vec4& end, float duration, bool quat) {
    if (needsTarget && !target) {
        LogWarning("Tween not created: its target is missing");
        return Tween{};
    }
    const uint32_t i = Allocate();
    Record& r = *_records[i];
    r.hasTarget = needsTarget;
    r.target = target;
    r.extras->getter = std::move(getter);
    r.setter = std::move(setter);
    r.to = end;
    r.quat = quat;
    r.duration = std::max(0.0f, duration);
    AddActive(i);
    return Handle(i);
}

Sequence TweenManager::CreateSequence() {
    const uint32_t i = Allocate();
    Record& r = *_records[i];
    r.isSequence = true;
    r.ease = Ease::Linear;
    AddActive(i);
    return Sequence(Handle(i));
}

// Returns whether the tween is still the same one afterwards. An exception is logged and
// swallowed, so one failing callback does not stop the other tweens of the frame.
bool TweenManager::Call(uint32_t i, TweenCallback& cb) {
    if (!cb) return true;
    // Taken before the call: the callback may kill the tween and a new one may take the slot, so
    // the alive flag alone would not tell them apart.
    const uint32_t gen = _records[i]->generation;
    try {
        cb();
    } catch (const std::exception& e) {
        LogError("Tween callback failed: {}", e.what());
    } catch (...) {
        LogError("Tween callback failed: non-standard exception");
    }
    return Alive(i, gen);
}

// Runs at the first render, so the tween starts from the value its target has then, not the one it
// had when created.
void TweenManager::Startup(Record& r) {
    r.started = true;
    if (r.isSequence) return;
    if (r.extras->getter) r.from = r.extras->getter();
    // Keeps only the requested w and takes the rest from the start: from (1, 0.5, 0, 1) with w = 0
    // ends at (1, 0.5, 0, 0), so the other channels stand still.
    if (r.alphaOnly) {
        const float a = r.to.w;
        r.to = r.from;
        r.to.w = a;
    }
    // Comes last, so an end value computed at start replaces the stored one.
    if (r.extras->endAtStart) r.to = r.extras->endAtStart();
}

namespace {
// Slerp between the two rotations a quaternion tween keeps as (x, y, z, w).
glm::vec4 Slerp(const glm::vec4& from, const glm::vec4& to, float e) {
    // The glm constructor takes w first, while the vector keeps it last.
    const glm::quat q = glm::slerp(glm::quat(from.w, from.x, from.y, from.z), glm::quat(to.w, to.x, to.y, to.z), e);
    return {q.x, q.y, q.z, q.w};
}
}  // namespace

void TweenManager::ApplyValue(Record& r, float pos) {
    if (!r.setter) return;
    // A zero-length tween goes straight to its end value. Otherwise 0.5 s into 2 s gives 0.25,
    // which OutQuad turns into 0.4375. The eased result is not clamped, so back and elastic curves
    // can pass the end value.
    const float t = r.duration > 0 ? std::clamp(pos / r.duration, 0.0f, 1.0f) : 1.0f;
    const float e = Evaluate(r.ease, t);
    if (r.quat) r.setter(Slerp(r.from, r.to, e));
    else r.setter(r.from + (r.to - r.from) * e);
}

// False means that a callback killed the sequence being rendered, and the caller must stop working
// on it. With fire off, values are written but timeline and completion callbacks stay silent.
bool TweenManager::Render(uint32_t i, float pos, bool fire) {
    Record& r = *_records[i];
    if (r.hasTarget && !r.target) return true;  // never touch a dead target
    if (!r.started) Startup(r);
    if (r.isSequence) return RenderSequence(i, pos, fire);
    ApplyValue(r, pos);
    return true;
}

// Renders the items lying between the last rendered time and pos, in either direction. The span
// covers whole items, so a long frame that jumps over a short child still leaves it in its end
// state.
bool TweenManager::RenderSequence(uint32_t i, float pos, bool fire) {
    const uint32_t gen = _records[i]->generation;
    const float prev = _records[i]->lastRendered;
    const bool forward = pos >= prev;
    const size_t count = _records[i]->extras->items.size();
    for (size_t k = 0; k < count; ++k) {
        // Going back, items are visited in reverse, so where two of them drive the same value the
        // one added first writes last.
        const size_t n = forward ? k : count - 1 - k;
        SequenceItem& item = _records[i]->extras->items[n];
        const float start = item.start;
        const float end = item.start + item.duration;
        if (item.child == kNone) {
            // One edge of the span is excluded so that a callback fires once per pass. Moving 0.4
            // to 0.6 fires one at 0.6; the next step starts from 0.6 and skips it.
            const bool crossed = forward ? (prev < start && start <= pos) : (pos <= start && start < prev);
            if (fire && crossed && !Call(i, item.callback)) return false;
            continue;
        }
        // A child at 1..2 is still rendered when time goes from 1.9 to 2.1, with its local time
        // clamped to 1. On the next step its end is no longer after prev, so it is left alone.
        const bool touched = forward ? (start <= pos && end > prev) : (end >= pos && start < prev);
        if (!touched) continue;
        if (!RenderChild(item.child, std::clamp(pos - start, 0.0f, item.duration), fire)) return false;
        // RenderChild also returns true when just the child died, so the sequence needs its own
        // check.
        if (!Alive(i, gen)) return false;
    }
    _records[i]->lastRendered = pos;
    return true;
}

bool TweenManager::RenderChild(uint32_t c, float local, bool fire) {
    Record& r = *_records[c];
    const uint32_t gen = r.generation;
    const float total = TotalOf(r);
    float pos = local;
    // Folds the time into the current loop: 0.5 s with 3 loops at local 1.2 gives 0.2. At the full
    // 1.5 the remainder would be 0 and show the start, so the duration is used instead.
    if (r.duration > 0 && local < total) pos = std::fmod(local, r.duration);
    else pos = r.duration;
    if (!Render(c, pos, fire)) return false;
    if (!Alive(c, gen)) return true;
    Record& again = *_records[c];
    if (local >= total) {
        // The flag makes OnComplete run once on reaching the end; it is cleared when time moves
        // back before the end, so a looping sequence can fire it again.
        if (!again.complete) {
            again.complete = true;
            if (fire && !Call(c, again.extras->onComplete)) return true;
        }
    } else {
        again.complete = false;
    }
    return true;
}

// The state is set before the callback, so the tween already reads as complete inside it.
// Auto-kill is read afterwards, which lets the callback turn it off and keep the tween.
void TweenManager::Finish(uint32_t i) {
    Record& r = *_records[i];
    r.complete = true;
    r.playing = false;
    if (!Call(i, r.extras->onComplete)) return;
    if (_records[i]->autoKill) Kill(i, false);
}

// Moves by dt and carries the time left over across loop ends. With duration 1, position 0.9 and
// dt 0.3 the target is 1.2: the end is rendered, one loop is counted, and 0.2 is rendered in the
// next pass.
void TweenManager::Advance(uint32_t i, float dt) {
    const uint32_t gen = _records[i]->generation;
    Record* r = _records[i];
    float target = r->backwards ? r->position - dt : r->position + dt;
    for (int guard = 0;; ++guard) {
        r = _records[i];
        if (!r->backwards) {
            if (target < r->duration) {
                if (!Render(i, target, true)) return;
                _records[i]->position = target;
                return;
            }
            // The end is rendered before the loop is counted, so callbacks near it still fire when
            // the frame jumps past.
            if (!Render(i, r->duration, true) || !Alive(i, gen)) return;
            r = _records[i];
            const bool last = r->loops > 0 && r->completedLoops + 1 >= r->loops;
            if (last) {
                r->position = r->duration;
                r->completedLoops = r->loops;
                Finish(i);
                return;
            }
            ++r->completedLoops;
            target -= r->duration;
            if (r->duration <= 0 || guard >= kMaxLoopsPerUpdate) {
                // Leaves less than one duration, so the following pass ends the walk.
                target = r->duration > 0 ? std::fmod(target, r->duration) : 0.0f;
                if (r->duration <= 0) return;  // an endless zero-length loop: one pass per frame
            }
            // Restart from the beginning: put children back to their start first.
            r->position = 0;
            // Silent, because this only puts the children back and is not part of playback.
            if (r->isSequence && !Render(i, 0, false)) return;
            // Set after that render, which stored 0; otherwise items starting at 0 would not count
            // as crossed in the new loop.
            _records[i]->lastRendered = -1;
        } else {
            if (target > 0) {
                if (!Render(i, target, true)) return;
                _records[i]->position = target;
                return;
            }
            if (!Render(i, 0, true) || !Alive(i, gen)) return;
            r = _records[i];
            // Playing back to the start just stops the tween: OnComplete and auto-kill belong to
            // the forward end.
            if (r->completedLoops <= 0 || r->duration <= 0) {
                r->position = 0;
                r->playing = false;  // back at the start
                return;
            }
            --r->completedLoops;
            // Enters the previous loop from its end: a target of -0.2 with duration 1 becomes 0.8.
            target += r->duration;
            if (guard >= kMaxLoopsPerUpdate) target = std::max(target, 0.0f);
            r->position = r->duration;
            // Makes the next sequence render see a backward move from the end.
            r->lastRendered = r->duration;
        }
    }
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    ++_updating;
    // Taken once, so tweens that callbacks append during the walk get their first step next frame.
    const size_t count = _active.size();
    for (size_t k = 0; k < count; ++k) {
        // Records sit apart from one another: ask for the two lines the update
        // reads of a record a few steps ahead, so the walk does not wait on memory.
        if (k + kPrefetchAhead < count) {
            const uint32_t ahead = _active[k + kPrefetchAhead];
            if (ahead != kNone) {
                const char* p = reinterpret_cast<const char*>(_records[ahead]);
                __builtin_prefetch(p);
                __builtin_prefetch(p + 64);
            }
        }
        const uint32_t i = _active[k];
        if (i == kNone) continue;
        Record& r = *_records[i];
        if (!r.alive || !r.playing || r.complete) continue;
        // The target is gone, so the tween is killed without completing; its OnKill still runs.
        if (r.hasTarget && !r.target) {
            Kill(i, false);
            continue;
        }
        const float dt = (r.unscaled ? unscaledDelta : scaledDelta) * r.timeScale;
        // Common case: a started tweener moving forward inside its loop, where
        // progress is already inside 0..1 and the value is a plain lerp.
        if (r.started && !r.isSequence && !r.backwards && !r.quat) {
            const float next = r.position + dt;
            // Passing with a non-negative next means the duration is above zero, which the
            // division below relies on.
            if (next < r.duration) {
                r.position = next;
                if (r.setter) r.setter(r.from + (r.to - r.from) * Evaluate(r.ease, next / r.duration));
                continue;
            }
        }
        Advance(i, dt);
    }
    EndBatch();
}

void TweenManager::EndBatch() {
    --_updating;
    // Only the outermost batch cleans up, since a callback inside Update may call KillAll or
    // KillTweensOf and end an inner batch first.
    if (_updating == 0) {
        for (uint32_t i : _pendingFree) _free.push_back(i);
        _pendingFree.clear();
        if (_holes > 0) CompactActive();
    }
}

void TweenManager::KillAll() {
    ++_updating;
    // The size is read again at each step, so tweens created by kill callbacks are killed as well.
    for (size_t k = 0; k < _active.size(); ++k)
        if (_active[k] != kNone) Kill(_active[k], false);
    EndBatch();
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    ++_updating;  // kill callbacks may add tweens: keep slots in place while walking
    // Sees only the active list, so a tween that belongs to a sequence is not matched here.
    for (size_t k = 0; k < _active.size(); ++k) {
        const uint32_t i = _active[k];
        if (i == kNone) continue;
        const Record& r = *_records[i];
        if (r.alive && r.hasTarget && r.target.Get() == target) {
            Kill(i, complete);
            ++killed;
        }
    }
    EndBatch();
    return killed;
}

void TweenManager::Play(uint32_t i) {
    Record& r = *_records[i];
    // A completed tween has to be rewound or turned backwards before it can play again.
    if (r.parent >= 0 || r.complete) return;
    r.playing = true;
}

void TweenManager::PlayForward(uint32_t i) {
    Record& r = *_records[i];
    if (r.parent >= 0) return;
    r.backwards = false;
    if (!r.complete) r.playing = true;
}

void TweenManager::PlayBackwards(uint32_t i) {
    Record& r = *_records[i];
    if (r.parent >= 0) return;
    r.backwards = true;
    if (r.complete) {
        r.complete = false;
        // Puts the tween inside its last loop so that it runs back through each of them: 3 loops
        // give 2 completed and a position at the end.
        if (r.loops > 0) r.completedLoops = std::max(0, r.loops - 1);
        r.position = r.duration;
    }
    // At the very start there is nothing to run back through, so it stays paused.
    r.playing = r.position > 0 || r.completedLoops > 0;
}

void TweenManager::Rewind(uint32_t i) {
    Record& r = *_records[i];
    if (r.parent >= 0) return;
    // A tween that never started has written nothing yet, so there is no value to restore.
    if (r.started) Render(i, 0, false);
    if (!_records[i]->alive) return;
    r.position = 0;
    r.completedLoops = 0;
    // Must follow the render, which leaves 0 here for a sequence.
    r.lastRendered = -1;
    r.complete = false;
    r.backwards = false;
    r.playing = false;
}

// Splits a time in the whole run into loop and position: duration 2 with 3 loops at time 5 gives
// loop 2, position 1, and time 6 gives the end. Zero length is handled apart to avoid dividing by
// it.
void TweenManager::Goto(uint32_t i, float time, bool andPlay) {
    Record& r = *_records[i];
    if (r.parent >= 0) return;
    const uint32_t gen = r.generation;
    time = std::max(0.0f, time);
    bool atEnd = false;
    int loop = 0;
    float pos = time;
    if (r.duration <= 0) {
        atEnd = r.loops > 0;
        pos = 0;
    } else if (r.loops > 0 && time >= TotalOf(r)) {
        atEnd = true;
        loop = r.loops - 1;
        pos = r.duration;
    } else {
        loop = static_cast<int>(std::floor(time / r.duration));
        pos = time - static_cast<float>(loop) * r.duration;
    }
    if (r.isSequence && loop != r.completedLoops && r.started) {
        // Another loop: start it from its beginning state.
        if (!Render(i, 0, false) || !Alive(i, gen)) return;
        _records[i]->lastRendered = -1;
    }
    if (!Render(i, pos, false) || !Alive(i, gen)) return;
    Record& again = *_records[i];
    again.completedLoops = atEnd ? again.loops : loop;
    again.position = pos;
    // Marks the end without going through Finish, so neither OnComplete nor auto-kill runs.
    again.complete = atEnd;
    again.playing = andPlay && !atEnd;
}

void TweenManager::Complete(uint32_t i) {
    Record& r = *_records[i];
    if (r.parent >= 0 || r.complete) return;
    const uint32_t gen = r.generation;
    if (!Render(i, r.duration, true) || !Alive(i, gen)) return;
    Record& again = *_records[i];
    again.position = again.duration;
    // An endless tween has no final count, so it keeps the one it reached.
    if (again.loops > 0) again.completedLoops = again.loops;
    Finish(i);
}

void TweenManager::Kill(uint32_t i, bool complete) {
    Record& r = *_records[i];
    if (!r.alive) return;
    const uint32_t gen = r.generation;
    if (complete && !r.complete && r.parent < 0) {
        // Keeps Finish from killing the tween inside Complete, which would leave this call to act
        // on a record already released.
        r.autoKill = false;  // this call does the kill
        Complete(i);
        if (!Alive(i, gen)) return;
    }
    // Done before the callbacks, so the handle already reads as invalid inside OnKill and a
    // repeated Kill returns at once.
    r.alive = false;
    ++r.generation;
    RemoveActive(i);
    // Moved out so that it runs from a local variable after the children have been killed.
    TweenCallback onKill = std::move(r.extras->onKill);
    for (auto& item : r.extras->items)
        if (item.child != kNone) Kill(item.child, false);
    if (onKill) {
        try {
            onKill();
        } catch (const std::exception& e) {
            LogError("Tween kill callback failed: {}", e.what());
        } catch (...) {
            LogError("Tween kill callback failed: non-standard exception");
        }
    }
    // Comes last: the slot is not on the free list while OnKill runs, so tweens made there get
    // other records.
    Release(i);
}

// Places a tween on the timeline and hands its control to the sequence. With a duration of 1,
// appending 0.5 s with 2 loops gives start 1, total 1 and a new duration of 2; joining 0.3 s then
// starts at 1 as well and leaves the duration at 2.
void TweenManager::Add(uint32_t s, float atTime, bool join, const Tween& tween) {
    Record& seq = *_records[s];
    Record* child = Resolve(tween);
    if (!seq.isSequence) return;
    if (!child || child == &seq) {
        LogWarning("Sequence: the tween to add is not valid");
        return;
    }
    // The timeline is fixed at the first render, which also lets RenderSequence rely on an
    // unchanging item count.
    if (seq.started) {
        LogWarning("Sequence: tweens can only be added before it starts");
        return;
    }
    if (child->parent >= 0) {
        LogWarning("Sequence: the tween already belongs to a sequence");
        return;
    }
    const float total = child->loops < 0 ? child->duration : TotalOf(*child);
    if (child->loops < 0) child->loops = 1;  // an endless child would never let the sequence end
    float start = join ? seq.extras->lastAddedStart : (atTime < 0 ? seq.duration : atTime);
    start = std::max(0.0f, start);
    // Otherwise Update would still visit the child as a tween of its own.
    RemoveActive(tween.index);
    child->parent = static_cast<int>(s);
    child->playing = false;
    SequenceItem item;
    item.start = start;
    item.duration = total;
    item.child = tween.index;
    seq.extras->items.push_back(std::move(item));
    seq.extras->lastAddedStart = start;
    seq.duration = std::max(seq.duration, start + total);
}

void TweenManager::AddCallback(uint32_t s, float atTime, TweenCallback callback) {
    Record& seq = *_records[s];
    if (!seq.isSequence) return;
    if (seq.started) {
        LogWarning("Sequence: callbacks can only be added before it starts");
        return;
    }
    SequenceItem item;
    item.start = atTime < 0 ? seq.duration : atTime;
    item.callback = std::move(callback);
    seq.extras->items.push_back(std::move(item));
    // A callback placed past the end extends the timeline, so that it is reached. lastAddedStart
    // stays as it was, so a later Join still lines up with the last tween.
    seq.duration = std::max(seq.duration, item.start);
}

void TweenManager::AddInterval(uint32_t s, float seconds) {
    Record& seq = *_records[s];
    if (!seq.isSequence || seq.started) return;
    // A pause needs no item: the longer duration moves the next Append back, and at the end of a
    // sequence it delays completion. Negative seconds add nothing.
    seq.duration += std::max(0.0f, seconds);
}

}  // namespace engine
