#pragma once
// The world's list of enabled Animators, advanced once per frame in the
// Simulation phase (order 100, after the navigation crowd) with scaled time,
// so parameters set in Update show in the next frame's pose and events.
// Animators that cull their transforms skip posing bones on frames the world
// does not draw (World::FrameDrawn).
#include <vector>

namespace engine {

class Animator;
class World;

class AnimatorSystem {
public:
    static constexpr int kFrameStepOrder = 100;
    explicit AnimatorSystem(World& world);

    void Add(Animator* animator);
    void Remove(Animator* animator);
    // Advances every enabled animator by the frame's scaled delta.
    void Tick(float deltaSeconds);
    int count() const { return _live; }

private:
    World& _world;
    std::vector<Animator*> _animators;  // null holes while ticking
    int _ticking = 0;
    int _live = 0;
    bool _holes = false;
};

}  // namespace engine
