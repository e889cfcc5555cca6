// The merge board of a real level setting (15 board cells, three lane inputs
// and the mine) with 14 board units in cells and one held by the pointer.
// Measures the board units' own frame (the glide of all 15 and the hover
// update of the held one, plus the drag event) and a whole world frame.
#include <benchmark/benchmark.h>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEvents.h"
#include "game/GameEntry.h"
#include "game/content/BoardContent.h"
#include "game/content/LevelSettingScene.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/GameDataLoader.h"
#include "game/core/ManagerCrutch.h"
#include "game/round/BoardController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/board/UnitDraggable.h"

namespace {

using namespace gumbrawl;
using engine::GameObject;

// Runs a board unit's per-frame step from outside.
struct FrameOf : UnitDraggable {
    static void Run(UnitDraggable* d) { (d->*(&FrameOf::Update))(); }
};

struct BoardLevel {
    engine::World world;
    BoardController* board = nullptr;
    Tovik::WorldDragndrop::WorldDragnDropHandler* handler = nullptr;
    std::vector<UnitDraggable*> units;

    BoardLevel() {
        engine::SetConsoleLogLevel(engine::LogLevel::Error);
        RegisterGame();
        static const GameData data = GameDataLoader::LoadAll(engine::AssetDatabase::Get());
        world.BeginBuild();
        auto* managers = GameObject::Create("Managers");
        auto* catalogue = managers->AddComponent<BlorbCollectionController>();
        catalogue->_dataBase = data.database;
        GameObject::Create("Round", managers->transform())->AddComponent<GameWithBoardController>();
        BuildBoardManagers(managers->transform(), GameObject::Create("BoardUI"));
        board = BuildLevelSetting("setting_meadow");
        world.EndBuild();
        world.Step(1.0f / 60.0f);
        handler = ManagerCrutch::Instance()->DragnDropHandler();
        const auto& classes = data.database->UnitData();
        int i = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x, ++i) {
                auto unit = std::next(classes.begin(), i % int(classes.size()))->second->cardLevels.front();
                board->TryAddUnitToCell(unit, board->_cells(x, y).Get(), false);
                units.push_back(dynamic_cast<UnitDraggable*>(board->_cells(x, y)->CurrentDraggable()));
            }
        world.Step(1.0f / 60.0f);
        // Pick up the last one: 14 stay in their cells.
        engine::PointerEventData press = At(board->_cells(4, 2)->transform()->position() + glm::vec3(0, 0.6f, 0));
        handler->OnPointerDown(press);
        world.Step(1.0f / 60.0f);
    }
    engine::PointerEventData At(glm::vec3 p) const {
        engine::PointerEventData e;
        const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(p);
        e.pointerCurrentRaycast.screenPosition = {s.x, s.y};
        return e;
    }
    // The held unit wanders over free cells, a unit, lane inputs, the mine and open ground.
    std::vector<engine::PointerEventData> Stops() const {
        std::vector<engine::PointerEventData> out;
        for (glm::vec3 p : {board->_cells(4, 2)->transform()->position(), board->_cells(2, 1)->transform()->position(),
                            glm::vec3(0, 0, -1.6f), glm::vec3(4.6f, 0, -4.75f), glm::vec3(0, 0, 6)})
            out.push_back(At(p));
        return out;
    }
};

void BM_BoardUnitsFrame_OneHeld14Placed(benchmark::State& state) {
    BoardLevel level;
    const auto stops = level.Stops();
    size_t i = 0;
    for (auto _ : state) {
        engine::PointerEventData e = stops[(i++ / 8) % stops.size()];
        level.handler->OnDrag(e);
        for (UnitDraggable* u : level.units) FrameOf::Run(u);
    }
}
BENCHMARK(BM_BoardUnitsFrame_OneHeld14Placed);

void BM_BoardWorldFrame_OneHeld14Placed(benchmark::State& state) {
    BoardLevel level;
    const auto stops = level.Stops();
    size_t i = 0;
    for (auto _ : state) {
        engine::PointerEventData e = stops[(i++ / 8) % stops.size()];
        level.handler->OnDrag(e);
        level.world.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_BoardWorldFrame_OneHeld14Placed);

}  // namespace
