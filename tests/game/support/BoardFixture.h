#pragma once
// A level's board for board tests: the save and catalogue of the flow tests,
// the round controller, the board managers of the boot scene and a real level
// setting scene with its camera, cells, lanes and drag-and-drop input surface.
// Pointer helpers press, drag and release at the screen points that the real
// board camera projects from world points.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/haptics/Haptics.h"
#include "game/GameEntry.h"
#include "game/content/BoardContent.h"
#include "game/content/BootScene.h"
#include "game/content/LevelSettingScene.h"
#include "game/core/ManagerCrutch.h"
#include "game/core/MetaResourcesController.h"
#include "game/round/BoardController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/board/MergeVisual.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitDroppable.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/board/UnitOnBoard.h"
#include "game/round/lanes/Lane.h"
#include "tests/game/support/FlowTestSupport.h"

namespace board_test {

using namespace gumbrawl;
using engine::GameObject;

class BoardScene : public ::testing::Test {
protected:
    flow_test::TempFolder dir;
    flow_test::SaveWorld w{dir};
    testing_support::TestWorld& tw = w.world;
    GameWithBoardController* round = nullptr;
    BoardController* board = nullptr;
    UnitGenerator* generator = nullptr;

    void SetUp() override {
        RegisterGame();
        tw.world().BeginBuild();
        auto* managers = GameObject::Create("Managers");
        round = BuildRoundController(managers->transform(), flow_test::ShippedData(), flow_test::TestMaterials());
        BuildBoardManagers(managers->transform(), GameObject::Create("BoardUI"));
        board = BuildLevelSetting("setting_meadow");
        tw.world().EndBuild();
        generator = UnitGenerator::Instance();
        std::vector<std::shared_ptr<const UnitData>> lineup;
        for (UnitClass c : MetaResourcesController::ClassesInSlots()) lineup.push_back(Lineup(c, 0));
        round->SetAvailableUnits(std::move(lineup));
        tw.Step();
    }

    static const UnitMetadata& Meta(UnitClass c) { return *BlorbCollectionController::Database().Find(c); }
    // The definition of a class at a card level.
    static std::shared_ptr<const UnitData> Lineup(UnitClass c, int cardLevel) {
        return Meta(c).cardLevels.at(size_t(cardLevel));
    }
    std::shared_ptr<const UnitData> Swords() const { return Lineup(UnitClass::Swords, 0); }
    std::shared_ptr<const UnitData> Hooligan() const { return Lineup(UnitClass::Hooligan, 0); }

    MergeCellDroppable* Cell(int x, int y) const { return board->_cells(x, y).Get(); }
    MergeCellDroppable* Input(int lane) const { return board->lanes[size_t(lane)]->inputCell.Get(); }
    static UnitDraggable* UnitIn(const Tovik::WorldDragndrop::WorldDroppable* cell) {
        return dynamic_cast<UnitDraggable*>(cell->CurrentDraggable());
    }
    static int LevelIn(const Tovik::WorldDragndrop::WorldDroppable* cell) {
        UnitDraggable* u = UnitIn(cell);
        return u ? u->UnitOnBoard()->Level() : 0;
    }
    // A unit of `data` at `level` in cell (x, y).
    UnitDraggable* Place(std::shared_ptr<const UnitData> data, int x, int y, int level = 1) {
        EXPECT_TRUE(board->TryAddUnitToCell(std::move(data), Cell(x, y), false));
        UnitDraggable* u = UnitIn(Cell(x, y));
        if (u) u->UnitOnBoard()->SetLevel(level);
        return u;
    }
    // Board units that exist (destructions take effect at the end of a frame);
    // a merge's spent sparks wait beside them and are not counted.
    size_t BoardUnitCount() const {
        size_t units = 0;
        for (const auto& child : generator->rootForBoardUnits->children())
            units += child->GetComponent<UnitDraggable>() != nullptr;
        return units;
    }

    glm::vec2 ScreenOf(glm::vec3 world) const {
        const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Where to press on a unit standing at `at`: the middle of its body.
    glm::vec2 UnitPoint(glm::vec3 at) const { return ScreenOf(at + glm::vec3(0.0f, 0.6f, 0.0f)); }

    // Press on the unit at `from`, move the pointer over the drag surface to
    // `to`, hold it there until the unit has glided under it, release, and let
    // the drop (and a merge or swap) finish and settle.
    void DragUnit(glm::vec3 from, glm::vec3 to, float hold = 1.5f) {
        PressAndMove(from, to, hold);
        tw.PointerUp(ScreenOf(to));
        Settle();
    }
    void PressAndMove(glm::vec3 from, glm::vec3 to, float hold = 1.5f) {
        tw.PointerDown(UnitPoint(from));
        for (int i = 1; i <= 8; ++i) tw.PointerMove(ScreenOf(from + (to - from) * (float(i) / 8.0f)));
        tw.StepSeconds(hold);
    }
    void Settle() { tw.StepSeconds(2.0); }

    size_t LightHaptics() { return tw.world().Service<engine::Haptics>().recorder().Count(engine::HapticKind::Light); }
};

inline void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 0.02f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace board_test
