#include "engine/inspector/Inspector.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/inspector/InspectorPanels.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/GlProgram.h"
#include "engine/window/WindowBackend.h"

namespace engine {

namespace {

// Draws after the game's UI (100), before the status line and the swap (1000).
constexpr int kInspectorRenderOrder = 900;
// Before the window decides whether the frame is drawn (-1000).
constexpr int kInspectorDamageOrder = -1500;

bool IsPointerEvent(Uint32 type) {
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
           type == SDL_MOUSEWHEEL || type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION;
}

bool IsKeyboardEvent(Uint32 type) { return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT; }

}  // namespace

Inspector::Inspector(WindowBackend& window, World& world)
    : _window(window), _world(world), _panels(std::make_unique<Panels>()), _self(std::make_shared<Inspector*>(this)) {
    window.SetEventFilter([this](const SDL_Event& e) { return HandleEvent(e); });
    world.AddFrameStep(FramePhase::Render, kInspectorDamageOrder, [self = _self] {
        if (*self) (*self)->MarkFrameChanged();
    });
    world.AddFrameStep(FramePhase::Render, kInspectorRenderOrder, [self = _self] {
        if (*self) (*self)->Draw();
    });
}

Inspector::~Inspector() {
    SetOpen(false);                              // the game's own time back
    _world.Service<FrameDamage>().Invalidate();  // the next frame is drawn without the overlay
    *_self = nullptr;
    _window.SetEventFilter({});
    if (!_imguiReady) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void Inspector::SetOpen(bool open) {
    if (open == _open || (open && !EnsureImGui())) return;
    _open = open;
    _world.SetProfiler(open ? &_profiler : nullptr);
    if (!open) {
        // The time controls live in the inspector: without it the game runs on its own time.
        _world.SetHeld(false);
        _world.SetDebugTimeScale(1.0f);
        _redrawOnce = true;
    }
}

void Inspector::MarkFrameChanged() {
    // An open inspector is live (hover, graph): every frame is drawn. The
    // frame after it closes is drawn too, so the overlay leaves the screen.
    if (!_open && !_redrawOnce) return;
    _redrawOnce = false;
    _world.Service<FrameDamage>().MarkChanged();
}

void Inspector::Select(GameObject* object) { _selected = Ref<GameObject>(object); }

GameObject* Inspector::selected() const { return _selected.Get(); }

bool Inspector::EnsureImGui() {
    if (_imguiReady) return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to wherever the game was started
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 6.0f;
    style.Colors[ImGuiCol_WindowBg].w = 0.88f;
    // The UI font when it is found; ImGui's own otherwise.
    // Sized in window points (ImGui lays out in points; a high-DPI drawable has more pixels).
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(_window.sdlWindow(), &pointsW, &pointsH);
    const float size = std::max(13.0f, float(pointsH) / 64.0f);
    for (const std::string& folder : Font::SearchFolders()) {
        const auto file = std::filesystem::path(folder) / "DejaVuSans.ttf";
        std::error_code ec;
        if (std::filesystem::exists(file, ec) && io.Fonts->AddFontFromFileTTF(file.string().c_str(), size)) break;
    }
    const std::string header = GlslHeader(CurrentGlslDialect());
    const std::string versionLine = header.substr(0, header.find('\n'));
    const bool platform = ImGui_ImplSDL2_InitForOpenGL(_window.sdlWindow(), _window.glContext());
    if (!platform || !ImGui_ImplOpenGL3_Init(versionLine.c_str())) {
        LogError("Inspector: ImGui could not start on this window ({})", versionLine);
        if (platform) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    _imguiReady = true;
    return true;
}

bool Inspector::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
        SetOpen(!_open);
        return true;
    }
    if (!_open) return false;
    TrackPointer(e);
    ImGui_ImplSDL2_ProcessEvent(&e);
    return Captures(e);
}

void Inspector::TrackPointer(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        _pointerX = float(e.motion.x), _pointerY = float(e.motion.y);
        _pointerInside = true;
    } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        _pointerX = float(e.button.x), _pointerY = float(e.button.y);
        _pointerInside = true;
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) {
        _pointerInside = false;
    }
}

bool Inspector::Captures(const SDL_Event& e) {
    // A press the game saw ends in the game too, even when the pointer was
    // let go over an inspector window: no button stays held in the game.
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (io.WantCaptureMouse) return true;
            if (e.button.button == SDL_BUTTON_LEFT) _gameHasMouse = true;
            return false;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && _gameHasMouse) {
                _gameHasMouse = false;
                return false;
            }
            return io.WantCaptureMouse;
        case SDL_FINGERDOWN:
            if (io.WantCaptureMouse) return true;
            _gameFingers.insert(e.tfinger.fingerId);
            return false;
        case SDL_FINGERMOTION: return !_gameFingers.count(e.tfinger.fingerId) && io.WantCaptureMouse;
        case SDL_FINGERUP: return _gameFingers.erase(e.tfinger.fingerId) == 0 && io.WantCaptureMouse;
        default: break;
    }
    if (IsPointerEvent(e.type)) return io.WantCaptureMouse && !_gameHasMouse;
    if (IsKeyboardEvent(e.type)) return io.WantCaptureKeyboard;
    return false;
}

void Inspector::Draw() {
    if (!_open) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // ImGui's SDL back-end reads the pointer only from a window that has the
    // mouse or keyboard focus; a window without (off-screen, or one a
    // touch drives) still has it from its events.
    if (!ImGui::IsMousePosValid() && _pointerInside) ImGui::GetIO().MousePos = ImVec2(_pointerX, _pointerY);
    ImGui::NewFrame();
    if (GameObject* picked = _panels->DrawHierarchy(_world, selected())) Select(picked);
    _panels->DrawComponents(_world, selected());
    _panels->DrawTime(_world, _profiler);
    DrawSelectionBox();
    ImGui::Render();
    glViewport(0, 0, _window.drawableWidth(), _window.drawableHeight());
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Inspector::DrawSelectionBox() {
    // The selected object's mesh bounds (its own and its children's), drawn as
    // a box over the 3-D view of the main camera; a UI object gets its
    // rectangle outlined.
    GameObject* go = selected();
    if (!go || !go->activeInHierarchy()) return;
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const float toPointsX = screen.x / float(std::max(1, _world.screenWidth()));
    const float toPointsY = screen.y / float(std::max(1, _world.screenHeight()));
    const ImU32 colour = IM_COL32(255, 220, 40, 255);
    if (const auto* rect = dynamic_cast<const RectTransform*>(go->transform())) {
        const UiRect r = rect->screenRect();
        draw->AddRect(ImVec2(r.min.x * toPointsX, screen.y - r.max.y * toPointsY),
                      ImVec2(r.max.x * toPointsX, screen.y - r.min.y * toPointsY), colour, 0.0f, 0, 2.0f);
        return;
    }
    const Camera* camera = Camera::main();
    if (!camera) return;
    for (MeshRenderer* r : go->GetComponentsInChildren<MeshRenderer>()) {
        if (!r->mesh) continue;
        const MeshBounds& b = r->mesh->bounds();
        const glm::mat4& m = r->transform()->localToWorldMatrix();
        std::array<ImVec2, 8> corners;
        bool behind = false;
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 local((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                  (i & 4) ? b.max.z : b.min.z);
            const glm::vec3 s = camera->WorldToScreenPoint(glm::vec3(m * glm::vec4(local, 1.0f)));
            behind |= s.z <= 0.0f;
            corners[size_t(i)] = ImVec2(s.x * toPointsX, screen.y - s.y * toPointsY);
        }
        if (behind) continue;
        static constexpr int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                              {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        for (const auto& e : kEdges) draw->AddLine(corners[size_t(e[0])], corners[size_t(e[1])], colour, 2.0f);
    }
}

}  // namespace engine
