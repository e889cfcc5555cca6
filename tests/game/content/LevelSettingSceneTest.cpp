// The level setting scenes: one per setting the levels use, laid out at the
// shared positions, handing their drag-and-drop handler to the boot scene's
// holder, taking presses on the full-screen surface and letting go of
// everything when unloaded.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/GameEntry.h"
#include "game/content/BoardContent.h"
#include "game/content/LevelSettingScene.h"
#include "game/content/SettingLayout.h"
#include "game/core/ManagerCrutch.h"
#include "game/round/BoardController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/lanes/Lane.h"
#include "tests/game/support/FlowTestSupport.h"

namespace {

using namespace gumbrawl;
using engine::GameObject;

// Each test starts with the round and board managers but no setting, then loads a setting scene
// itself. The scene's board and drag-and-drop handler are then reached through BoardController and
// ManagerCrutch, which is also where the unload test looks for leftovers.
class LevelSetting : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGame();
        tw.world().BeginBuild();
        auto* managers = GameObject::Create("Managers");
        GameObject::Create("Round", managers->transform())->AddComponent<GameWithBoardController>();
        BuildBoardManagers(managers->transform(), GameObject::Create("BoardUI"));
        tw.world().EndBuild();
    }
    engine::SceneInstance Load(const std::string& name) {
        auto task = engine::SceneManager::LoadSceneAsync({name});
        // The load is asynchronous, so the world is stepped until the task completes, with 20 as
        // the limit. EXPECT is used because the fatal ASSERT macros cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(tw.StepUntil([&] { return task.IsCompleted(); }, 20));
        return task.Result();
    }
    flow_test::TempFolder dir;
    // The order of these three members matters: the save world is constructed from the folder, and
    // the reference below it points into the save world.
    flow_test::SaveWorld w{dir};
    testing_support::TestWorld& tw = w.world;
};

TEST_F(LevelSetting, EverySettingTheLevelsNameHasAScene) {
    // The comparison is exact and in alphabetical order, so a new setting has to be added to this
    // list at its sorted place.
    const auto names = LevelSettingNames(engine::AssetDatabase::Get());
    EXPECT_EQ(names,
              (std::vector<std::string>{"setting_candyland", "setting_docks", "setting_meadow", "setting_night"}));
    for (const auto& level : flow_test::ShippedData().levels)
        EXPECT_TRUE(engine::AssetDatabase::Get().HasScene(level->setting)) << level->setting;
}

TEST_F(LevelSetting, TheBoardStandsAtTheSharedLayout) {
    Load("setting_docks");
    BoardController* board = BoardController::Instance();
    ASSERT_NE(board, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            MergeCellDroppable* cell = board->_cells(x, y).Get();
            ASSERT_NE(cell, nullptr);
            // Compared without a tolerance: the cells must take their positions straight from the
            // shared layout, not from a recalculation that could round differently.
            EXPECT_EQ(cell->transform()->position(), layout::BoardCell(x, y));
            EXPECT_EQ(cell->gameObject()->layer(), kDragObjectsLayer);
        }
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(board->lanes[size_t(i)]);
        EXPECT_EQ(board->lanes[size_t(i)]->inputCell->transform()->position(), layout::LaneInputCell(i));
    }
    EXPECT_EQ(board->mineCell->transform()->position(), layout::kMineCell);
    EXPECT_TRUE(board->mineVisual);
    EXPECT_TRUE(board->wallPlayer);
    EXPECT_TRUE(board->wallEnemy);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->transform()->position(), layout::kBoardCameraPosition);

    auto* handler = ManagerCrutch::Instance()->DragnDropHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->Droppable().size(), 19u) << "15 board cells, three lane inputs and the mine";
    // Nothing has been placed on the board in this test, so each registered place is also open for
    // a drop and the two counts agree.
    EXPECT_EQ(handler->AvailableForDrop()->size(), 19u);
    // The centre of a 1080 by 1920 screen, given as half of each side.
    const glm::vec2 middle{540.0f, 960.0f};
    EXPECT_EQ(engine::EventSystem::Get().Raycast(middle).gameObject.Get(), handler->gameObject())
        << "presses reach the handler's surface";
}

TEST_F(LevelSetting, UnitsSpawnedBeforeTheHandlersFirstFrameStayRegistered) {
    auto task = engine::SceneManager::LoadSceneAsync({"setting_meadow"});
    ASSERT_TRUE(tw.StepUntil([&] { return task.IsCompleted(); }, 20));
    // The round fills the board in the step the load completes in.
    BoardController* board = BoardController::Instance();
    auto unit = BlorbCollectionController::Database().Find(UnitClass::Swords)->cardLevels.front();
    // Spawned straight after the load completes, with no step between; an extra step here would
    // give the handler its first frame and the case would no longer be tested.
    ASSERT_TRUE(board->TrySpawnOnBoard(unit));
    tw.Step(3);
    // Exactly one: the early unit was neither dropped when the handler started nor registered a
    // second time.
    EXPECT_EQ(ManagerCrutch::Instance()->DragnDropHandler()->Draggables().size(), 1u);
}

TEST_F(LevelSetting, UnloadingTheSettingLetsGoOfTheHandlerAndTheBoard) {
    const engine::SceneInstance scene = Load("setting_night");
    ASSERT_NE(BoardController::Instance(), nullptr);
    auto task = engine::SceneManager::UnloadSceneAsync(scene);
    ASSERT_TRUE(tw.StepUntil([&] { return task.IsCompleted(); }, 20));
    // One more frame after the unload completes, so that any clean-up left to the next frame is
    // done before the instances are read.
    tw.Step();
    EXPECT_EQ(ManagerCrutch::Instance()->DragnDropHandler(), nullptr);
    EXPECT_EQ(BoardController::Instance(), nullptr);
    // The event is static and outlives the scene, so a listener left on it would be called on
    // walls that no longer exist.
    EXPECT_EQ(GameWithBoardController::OnVictoryImmediate.Count(), 0u) << "the walls were unhooked";
    // Loading a different setting shows that the instances were not just emptied but can be taken
    // again.
    const engine::SceneInstance again = Load("setting_candyland");
    EXPECT_NE(BoardController::Instance(), nullptr) << "the next setting's board takes over";
    EXPECT_NE(ManagerCrutch::Instance()->DragnDropHandler(), nullptr);
    (void)again;
}

}  // namespace
