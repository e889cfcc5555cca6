/*
 * Moves a position along a set of colour fades and writes the blended colours to the graphics. The
 * play calls only set a direction and a flag; the runner's frame step then advances the position,
 * and both stepping and seeking end in Apply, which carries nested sequences along. Once killed, a
 * sequence ignores playing, seeking and stepping.
 */
#include "game/ui/UIHideSequence.h"

#include <algorithm>

#include "engine/core/World.h"

namespace gumbrawl {

void UIHideSequence::AddColorTrack(engine::Graphic* graphic, const glm::vec4& to, float duration) {
    if (!graphic) return;
    // The graphic's colour at this moment becomes the fully shown one, so add the track before
    // anything fades it.
    _tracks.push_back({engine::Ref<engine::Graphic>(graphic), graphic->color, to, duration});
    _duration = std::max(_duration, duration);
}

void UIHideSequence::AddNested(std::shared_ptr<UIHideSequence> child) {
    if (!child) return;
    // The child's length is read once here, so give it its tracks first.
    _duration = std::max(_duration, child->duration());
    _nested.push_back(std::move(child));
}

void UIHideSequence::PlayForward() {
    if (_killed) return;
    _direction = 1;
    // With zero duration the position is already at the end, so nothing plays and waiters finish
    // at once.
    _playing = !isAtEnd();
}

void UIHideSequence::PlayBackwards() {
    if (_killed) return;
    _direction = -1;
    _playing = !isAtStart();
}

void UIHideSequence::Rewind() {
    _playing = false;
    Goto(0.0f);
}

void UIHideSequence::GotoEnd() {
    _playing = false;
    Goto(_duration);
}

void UIHideSequence::Goto(float position) {
    if (_killed) return;
    _position = std::clamp(position, 0.0f, _duration);
    Apply();
}

void UIHideSequence::Step(float dt) {
    if (!isPlaying()) return;
    _position += float(_direction) * dt * timeScale;
    if (_direction > 0 && _position >= _duration) {
        // Overshoot is cut off, so a huge timeScale lands exactly on the end.
        _position = _duration;
        _playing = false;
    } else if (_direction < 0 && _position <= 0.0f) {
        _position = 0.0f;
        _playing = false;
    }
    Apply();
}

void UIHideSequence::Apply() {
    for (auto& t : _tracks) {
        if (!t.graphic) continue;
        // Shorter tracks hold their target: at position 0.5, a 0.25 s track gives 2, clamped to 1.
        const float k = t.duration > 0 ? std::clamp(_position / t.duration, 0.0f, 1.0f) : 1.0f;
        t.graphic->color = t.from + (t.to - t.from) * k;
    }
    for (auto& n : _nested)
        if (!n->isKilled()) n->Goto(std::min(_position, n->duration()));
}

UIHideSequenceRunner::UIHideSequenceRunner(engine::World& world) : _world(world) {
    _sequences.reserve(256);  // every panel and unit label of a busy round
    world.AddFrameStep(engine::FramePhase::Tweens, 0, [this] {
        const float dt = _world.unscaledDeltaTime();
        // Must precede the loop: the raw pointers are valid only while their owners live.
        std::erase_if(_sequences, [](const Entry& e) { return e.owner.expired(); });
        // A step only eases colours and nested positions: it ends no sequence,
        // so those alive now are stepped through their own pointer, without
        // taking a share of each label's sequence every frame.
        const size_t count = _sequences.size();
        for (size_t i = 0; i < count; ++i)
            if (_sequences[i].sequence->isPlaying()) _sequences[i].sequence->Step(dt);
    });
}

std::shared_ptr<UIHideSequence> UIHideSequenceRunner::Create() {
    auto s = std::make_shared<UIHideSequence>();
    Adopt(s);
    return s;
}

void UIHideSequenceRunner::Adopt(const std::shared_ptr<UIHideSequence>& sequence) {
    // Duplicates aren't filtered; a sequence adopted twice would advance twice per frame.
    if (sequence) _sequences.push_back({sequence, sequence.get()});
}

}  // namespace gumbrawl
