#pragma once
// The in-game developer inspector (Dear ImGui): the scene tree with search,
// the selected object's components through the reflection hook, time controls
// and the frame-time graph. F12 opens and closes it. Closed, it draws nothing,
// takes no input and times nothing; ImGui is not even set up until it first
// opens, and closing it gives the game its own time back (no hold, scale 1).
// Made by the window program next to its WindowBackend and World, and must
// not outlive either; the world may go on stepping after it is gone.
#include <SDL.h>

#include <memory>
#include <set>

#include "engine/core/FrameProfiler.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class WindowBackend;
class World;

class Inspector {
public:
    Inspector(WindowBackend& window, World& world);
    ~Inspector();
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    void SetOpen(bool open);
    bool open() const { return _open; }
    void Select(GameObject* object);
    GameObject* selected() const;

    struct Panels;  // the windows' state (InspectorPanels.cpp)

private:
    bool HandleEvent(const SDL_Event& event);
    bool Captures(const SDL_Event& event);
    void TrackPointer(const SDL_Event& event);
    void MarkFrameChanged();
    void Draw();
    void DrawSelectionBox();
    bool EnsureImGui();

    WindowBackend& _window;
    World& _world;
    bool _open = false;
    bool _imguiReady = false;
    bool _redrawOnce = false;    // the frame after closing is drawn without the overlay
    bool _gameHasMouse = false;  // the game saw the button go down: it also sees it go up
    std::set<SDL_FingerID> _gameFingers;
    bool _pointerInside = false;  // the pointer as the window's events place it (window points)
    float _pointerX = 0, _pointerY = 0;
    Ref<GameObject> _selected;
    FrameProfiler _profiler;
    std::unique_ptr<Panels> _panels;
    // What the world's frame steps reach the inspector through; emptied when it goes.
    std::shared_ptr<Inspector*> _self;
};

}  // namespace engine
