/*
 * Forwards each call on a tween or sequence handle to the record behind it. A method first looks
 * the handle up again, because a callback may have killed the tween since the last call, and does
 * nothing or returns a neutral value when the lookup fails. Simple settings are written straight
 * into the record, while whatever renders, moves time or changes a timeline goes through the
 * manager. The handle itself holds no tween state, so copies of it act on the same tween.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The manager and record of a handle, or nulls when it is stale.
struct Found {
    TweenManager* manager = nullptr;
    tween_detail::TweenRecord* record = nullptr;
    explicit operator bool() const { return record != nullptr; }
};

// Id 0 belongs to a default-made handle, since manager ids start at 1. The manager found is that
// of the current world, and Resolve rejects a handle whose id belongs to a different one.
Found Lookup(const Tween& t) {
    if (t.managerId == 0) return {};
    TweenManager* m = TweenManager::Find();
    if (!m) return {};
    return {m, m->Resolve(t)};
}

}  // namespace

bool Tween::IsValid() const { return static_cast<bool>(Lookup(*this)); }
bool Tween::IsPlaying() const {
    auto f = Lookup(*this);
    // A child is moved by its sequence and has its own playing flag off, so it reports false here.
    return f && f.record->parent < 0 && f.record->playing && !f.record->complete;
}
bool Tween::IsComplete() const {
    auto f = Lookup(*this);
    return f && f.record->complete;
}
bool Tween::IsBackwards() const {
    auto f = Lookup(*this);
    return f && f.record->backwards;
}
float Tween::Duration() const {
    auto f = Lookup(*this);
    return f ? f.record->duration : 0.0f;
}
float Tween::Elapsed() const {
    auto f = Lookup(*this);
    return f ? f.record->position : 0.0f;
}
int Tween::CompletedLoops() const {
    auto f = Lookup(*this);
    return f ? f.record->completedLoops : 0;
}

Tween& Tween::Play() {
    if (auto f = Lookup(*this)) f.manager->Play(index);
    return *this;
}
Tween& Tween::Pause() {
    if (auto f = Lookup(*this)) f.record->playing = false;
    return *this;
}
Tween& Tween::PlayForward() {
    if (auto f = Lookup(*this)) f.manager->PlayForward(index);
    return *this;
}
Tween& Tween::PlayBackwards() {
    if (auto f = Lookup(*this)) f.manager->PlayBackwards(index);
    return *this;
}
Tween& Tween::Rewind() {
    if (auto f = Lookup(*this)) f.manager->Rewind(index);
    return *this;
}
Tween& Tween::Restart() {
    if (auto f = Lookup(*this)) {
        f.manager->Rewind(index);
        // Rendering the start runs the setter, which may kill the tween, so the handle is resolved
        // again. Rewind must come first because Play ignores a completed tween.
        if (auto g = Lookup(*this)) g.manager->Play(index);
    }
    return *this;
}
Tween& Tween::Goto(float time, bool andPlay) {
    if (auto f = Lookup(*this)) f.manager->Goto(index, time, andPlay);
    return *this;
}
Tween& Tween::Complete() {
    if (auto f = Lookup(*this)) f.manager->Complete(index);
    return *this;
}
void Tween::Kill(bool complete) {
    // A tween inside a sequence lives and dies with the sequence.
    if (auto f = Lookup(*this); f && f.record->parent < 0) f.manager->Kill(index, complete);
}

Tween& Tween::SetEase(Ease ease) {
    // An unknown kind is stored as Linear, so the record holds a listed curve.
    if (auto f = Lookup(*this)) f.record->ease = IsValidEase(static_cast<int32_t>(ease)) ? ease : Ease::Linear;
    return *this;
}
Tween& Tween::SetLoops(int loops) {
    // Refused for a child because its sequence fixed the item's length from the loop count when it
    // was added. Zero plays become one; a negative count stays and means endless.
    if (auto f = Lookup(*this); f && f.record->parent < 0) f.record->loops = loops == 0 ? 1 : loops;
    return *this;
}
Tween& Tween::SetTimeScale(float scale) {
    // A negative factor becomes 0, which holds the tween still instead of running it backwards.
    if (auto f = Lookup(*this)) f.record->timeScale = std::max(0.0f, scale);
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto f = Lookup(*this)) f.record->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto f = Lookup(*this)) f.record->autoKill = autoKill;
    return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
    // There is one slot per event, so a second call replaces the earlier callback.
    if (auto f = Lookup(*this)) f.record->extras->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(TweenCallback callback) {
    if (auto f = Lookup(*this)) f.record->extras->onKill = std::move(callback);
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    // A negative time tells Add to use the current end of the timeline.
    if (auto f = Lookup(*this)) f.manager->Add(index, -1.0f, false, tween);
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    if (auto f = Lookup(*this)) f.manager->Add(index, 0.0f, true, tween);
    return *this;
}
Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    // Clamped because a negative time would be taken as "at the end": Insert(-0.5) places the
    // tween at 0.
    if (auto f = Lookup(*this)) f.manager->Add(index, std::max(0.0f, atTime), false, tween);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto f = Lookup(*this)) f.manager->AddInterval(index, seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (auto f = Lookup(*this)) f.manager->AddCallback(index, -1.0f, std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float atTime, TweenCallback callback) {
    if (auto f = Lookup(*this)) f.manager->AddCallback(index, std::max(0.0f, atTime), std::move(callback));
    return *this;
}

}  // namespace engine
