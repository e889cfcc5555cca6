#pragma once
// The inspector's three windows, drawn inside an ImGui frame: the hierarchy,
// the selected object's components, time and frame statistics. Internal to
// the inspector.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/inspector/Inspector.h"

namespace engine {

class FrameProfiler;

struct Inspector::Panels {
    char search[64] = {};
    Ref<GameObject> revealed;  // the selection the tree last opened its path to
    // Returns the object picked this frame (null when none).
    GameObject* DrawHierarchy(World& world, GameObject* selected);
    void DrawComponents(World& world, GameObject* selected);
    void DrawTime(World& world, const FrameProfiler& profiler);
};

}  // namespace engine
