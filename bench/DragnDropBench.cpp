// Drag-and-drop at board scale: 19 drop targets (15 board cells, three lane
// inputs and a mine) and 15 draggables. Measures a frame in which the held
// piece moves and follows the target under it, and the heavier case of 15
// pieces changing their hovered target in one frame.
#include <benchmark/benchmark.h>

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "libs/world_dragndrop/WorldDragnDropHandler.h"

namespace {

using namespace engine;
using namespace Tovik::WorldDragndrop;

class BenchPiece : public WorldDraggable {
public:
    void Hover() { UpdateHovering(); }
};

struct Board {
    World world;
    Camera* camera = nullptr;
    WorldDragnDropHandler* handler = nullptr;
    std::vector<WorldDroppable*> cells;
    std::vector<BenchPiece*> pieces;

    Board() {
        SetConsoleLogLevel(engine::LogLevel::Error);
        GameObject* cam = GameObject::Create("camera");
        cam->transform()->SetPosition({0, 14, -8});
        cam->transform()->LookAt({0, 0, 3});
        camera = cam->AddComponent<Camera>();
        GameObject* ground = GameObject::Create("ground");
        ground->SetLayer(8);
        ground->transform()->SetPosition({0, -0.5f, 5});
        ground->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
        GameObject* input = GameObject::Create("input");
        handler = input->AddComponent<WorldDragnDropHandler>();
        handler->_settings = DragnDropSettings(1u << 8, 1u << 9, QueryTriggerInteraction::Collide);
        auto cell = [&](glm::vec3 at) {
            GameObject* go = GameObject::Create("cell", input->transform());
            go->SetLayer(9);
            go->transform()->SetPosition(at);
            go->AddComponent<BoxCollider>()->SetSize({1.8f, 0.2f, 1.8f});
            cells.push_back(go->AddComponent<WorldDroppable>());
        };
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) cell({(x - 2) * 2.0f, 0, y * 2.0f});
        for (int lane = 0; lane < 3; ++lane) cell({(lane - 1) * 4.0f, 0, 8});
        cell({7, 0, 2});           // the mine
        world.Step(1.0f / 60.0f);  // the handler initialises on its first frame
        for (int i = 0; i < 15; ++i) {
            GameObject* go = GameObject::Create("piece");
            go->SetLayer(9);
            go->AddComponent<BoxCollider>();
            pieces.push_back(go->AddComponent<BenchPiece>());
            handler->AddDraggable(pieces.back(), i < 14 ? cells[static_cast<size_t>(i)] : nullptr);
        }
        pieces.back()->transform()->SetPosition({0, 0, -3});
    }
    PointerEventData At(glm::vec3 p) const {
        PointerEventData e;
        const glm::vec3 s = camera->WorldToScreenPoint(p);
        e.pointerCurrentRaycast.screenPosition = {s.x, s.y};
        return e;
    }
};

// The free piece is held and dragged between empty cells and open ground;
// each iteration is one drag event plus one full frame.
void BM_HoverFrame_OneHeld14Placed(benchmark::State& state) {
    Board board;
    auto press = board.At({0, 0.5f, -3});
    board.handler->OnPointerDown(press);
    const glm::vec3 stops[] = {{2, 0, 4}, {4, 0, 4}, {3, 0, 5.5f}, {0, 0, 8}, {7, 0, 2}, {6, 0, 6}};
    std::vector<PointerEventData> events;
    for (const auto& p : stops) events.push_back(board.At(p));
    size_t i = 0;
    for (auto _ : state) {
        board.handler->OnDrag(events[i++ % events.size()]);
        board.world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_HoverFrame_OneHeld14Placed);

// Fifteen pieces each re-hovered in one frame, alternating between an empty
// target and open ground, so every update changes the hovered target.
void BM_HoverUpdates15AllChanging(benchmark::State& state) {
    Board board;
    for (size_t k = 0; k < board.pieces.size(); ++k) board.pieces[k]->DetachFromDroppable();
    const glm::vec3 over[] = {{0, 0, 8}, {-4, 0, 8}, {4, 0, 8}, {7, 0, 2}};
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        for (size_t k = 0; k < board.pieces.size(); ++k)
            board.pieces[k]->transform()->SetPosition(flip ? over[k % 4] : glm::vec3(-12, 0, -6 - float(k) * 2));
        for (BenchPiece* p : board.pieces) p->Hover();
    }
}
BENCHMARK(BM_HoverUpdates15AllChanging);

}  // namespace
