#pragma once
// A headless world for tests: steps frames with a chosen delta and presses,
// drags and releases the pointer at screen points.
#include <functional>

#include "engine/core/Awaitables.h"
#include "engine/core/World.h"

namespace testing_support {

class TestWorld {
public:
    explicit TestWorld(float defaultDelta = 1.0f / 60.0f) : _delta(defaultDelta) {}
    engine::World& world() { return _world; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) _world.Step(_delta);
    }
    void StepWith(float delta, int frames = 1) {
        for (int i = 0; i < frames; ++i) _world.Step(delta);
    }
    // Steps until seconds of real (unscaled) time have passed.
    void StepSeconds(double seconds) {
        const double until = _world.unscaledTime() + seconds - 1e-9;
        while (_world.unscaledTime() < until) _world.Step(_delta);
    }
    // Steps until pred holds; false when maxFrames ran out first.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            _world.Step(_delta);
        }
        return pred();
    }

    // Pointer at screen pixels (origin bottom-left). Each call steps one frame.
    void PointerDown(glm::vec2 p) {
        auto& in = _world.input();
        in.mousePosition = p;
        in.mouseHeld = in.mouseDown = true;
        Step();
    }
    void PointerMove(glm::vec2 p) {
        _world.input().mousePosition = p;
        Step();
    }
    void PointerUp(glm::vec2 p) {
        auto& in = _world.input();
        in.mousePosition = p;
        in.mouseHeld = false;
        in.mouseUp = true;
        Step();
    }
    void Click(glm::vec2 p) {
        PointerDown(p);
        PointerUp(p);
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 10) {
        PointerDown(from);
        for (int i = 1; i <= steps; ++i) PointerMove(from + (to - from) * (float(i) / float(steps)));
        PointerUp(to);
    }

private:
    engine::World _world;
    float _delta;
};

}  // namespace testing_support
