#pragma once
// The reusable hide animation of a panel: runs on unscaled time from fully
// shown (position 0) to fully hidden (its duration), can be played either
// way, reversed mid-run, rewound, jumped to its end and sped up. It holds
// colour tracks (graphics fading to transparent) and nested animations of
// other panels, all starting at time 0. Stepped by UIHideSequenceRunner in
// the frame's tween phase; it never completes itself away.
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {
class World;
}

namespace gumbrawl {

class UIHideSequence {
public:
    // A linear colour change of one graphic over `duration` seconds from time 0.
    void AddColorTrack(engine::Graphic* graphic, const glm::vec4& to, float duration);
    // Room for `count` colour tracks, so that adding them later allocates nothing.
    void ReserveTracks(size_t count) { _tracks.reserve(count); }
    // Another animation driven from time 0 by this one.
    void AddNested(std::shared_ptr<UIHideSequence> child);
    // An empty stretch so that the animation lasts at least `seconds`.
    void AddInterval(float seconds) { _duration = std::max(_duration, seconds); }

    float duration() const { return _duration; }
    float position() const { return _position; }
    bool isPlaying() const { return _playing && !_killed; }
    bool isBackwards() const { return _direction < 0; }
    bool isAtStart() const { return _position <= 0.0f; }
    bool isAtEnd() const { return _position >= _duration; }
    bool isKilled() const { return _killed; }
    float timeScale = 1.0f;

    void PlayForward();
    void PlayBackwards();
    void Pause() { _playing = false; }
    // Turns the running direction around where it stands.
    void Flip() { _direction = -_direction; }
    void Rewind();   // to the start, paused
    void GotoEnd();  // to the end, paused
    void Goto(float position);
    void Kill() {
        _killed = true;
        _playing = false;
    }

    // Advances a playing animation by `dt` unscaled seconds.
    void Step(float dt);

private:
    struct Track {
        engine::Ref<engine::Graphic> graphic;
        glm::vec4 from{1.0f}, to{1.0f};
        float duration = 1.0f;
    };
    void Apply();
    std::vector<Track> _tracks;
    std::vector<std::shared_ptr<UIHideSequence>> _nested;
    float _duration = 0.0f;
    float _position = 0.0f;
    int _direction = 1;
    bool _playing = false;
    bool _killed = false;
};

// Per-world stepper of the hide animations.
class UIHideSequenceRunner {
public:
    explicit UIHideSequenceRunner(engine::World& world);
    std::shared_ptr<UIHideSequence> Create();
    // Steps `sequence` from now on (one made ahead, e.g. with its panel).
    void Adopt(const std::shared_ptr<UIHideSequence>& sequence);

private:
    struct Entry {
        std::weak_ptr<UIHideSequence> owner;  // expired once its panel let go
        UIHideSequence* sequence;
    };
    std::vector<Entry> _sequences;
    engine::World& _world;
};

}  // namespace gumbrawl
