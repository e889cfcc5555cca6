#pragma once
// Handles to tweens and sequences. A handle is a small value (manager id,
// pool slot, generation): once its tween is killed the handle reads as
// invalid and every call on it does nothing, so stale handles are harmless.
// Setters return the handle so calls chain: TweenScale(t, {2,2,2}, 0.3f).SetEase(Ease::OutBack);
#include <cstdint>

#include "engine/core/Awaitables.h"
#include "engine/tween/Easing.h"
#include "engine/tween/InlineFunction.h"

namespace engine {

using TweenCallback = InlineFunction<void()>;

class Tween {
public:
    Tween() = default;

    // True while the tween exists (not killed). A completed tween with
    // auto-kill off stays valid.
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    // Length of one loop, position inside the current loop, finished loops.
    float Duration() const;
    float Elapsed() const;
    int CompletedLoops() const;

    Tween& Play();
    Tween& Pause();
    // Play towards the end / towards the start, turning round from where it stands.
    Tween& PlayForward();
    Tween& PlayBackwards();
    // Back to the start (first loop), paused.
    Tween& Rewind();
    Tween& Restart();
    // Jumps to a time inside the whole run (loops included); no callbacks.
    Tween& Goto(float time, bool andPlay = false);
    // Jumps to the end, runs the callbacks still ahead in this loop and OnComplete.
    Tween& Complete();
    // Kills the tween (OnKill runs); with complete, completes it first.
    void Kill(bool complete = false);

    Tween& SetEase(Ease ease);
    // Number of plays; negative loops forever. Each loop restarts from the start.
    Tween& SetLoops(int loops);
    // Speed factor of this tween (2 = twice as fast).
    Tween& SetTimeScale(float scale);
    // Unscaled tweens run on real time and keep going at a world time scale of 0.
    Tween& SetUnscaled(bool unscaled);
    // With auto-kill off a completed tween is kept for Rewind/Restart/PlayBackwards.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnComplete(TweenCallback callback);
    Tween& OnKill(TweenCallback callback);

    // co_await tween.WaitForCompletion(); resumes once it completed or was killed.
    struct CompletionWait;
    CompletionWait WaitForCompletion() const;

    uint32_t managerId = 0;
    uint32_t index = 0;
    uint32_t generation = 0;
};

struct Tween::CompletionWait : ScheduledWait<Tween::CompletionWait> {
    explicit CompletionWait(Tween t) : tween(t) {}
    bool await_ready() const { return Done(); }
    void OnSuspend(const FrameClock&) {}
    bool Ready(const FrameClock&) override { return Done(); }
    bool Done() const { return !tween.IsValid() || tween.IsComplete(); }
    Tween tween;
};

inline Tween::CompletionWait Tween::WaitForCompletion() const { return CompletionWait(*this); }
inline Tween::CompletionWait operator co_await(const Tween& t) { return t.WaitForCompletion(); }

// A timeline of tweens, intervals and callbacks. Add to it before its first
// update (the frame it was made in); added tweens belong to the sequence
// from then on and are killed with it.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const Tween& t) : Tween(t) {}
    // At the current end.
    Sequence& Append(const Tween& tween);
    // At the start time of the tween added last (in parallel with it).
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atTime, TweenCallback callback);
};

}  // namespace engine
