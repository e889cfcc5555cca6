#pragma once
// Frame time of the current world. Scaled time stops at a time scale of 0;
// unscaled time always runs. Values change once per frame, at its start.
#include <cstdint>

namespace engine {

struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static double timeSinceLevelLoad();
    static int64_t frameCount();
    static double realtimeSinceStartup();
};

}  // namespace engine
