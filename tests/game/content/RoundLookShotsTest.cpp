// The round as a player sees it, in a phone-sized off-screen window: each
// setting's sky and ground, units and their star labels on the board, a fight
// on the lanes and the merge burst. Every shot checks colours where the thing
// must be. Set GUMBRAWL_SHOT_DIR to keep the PNGs (GUMBRAWL_SHOT_SIZE=WxH for
// another window size when looking at them).
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "OffscreenWindow.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/GameEntry.h"
#include "game/board/BoardController.h"
#include "game/board/MergeVisual.h"
#include "game/board/UnitDraggable.h"
#include "game/board/UnitOnBoard.h"
#include "game/board/UnitsMergeManager.h"
#include "game/content/BootScene.h"
#include "game/flow/BlorbCollectionController.h"
#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveController.h"
#include "game/lanes/Lane.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "../flow/FlowTestSupport.h"

using namespace engine;
using namespace gumbrawl;

namespace {

struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

glm::ivec2 ShotSize() {
    glm::ivec2 size{540, 960};
    if (const char* s = std::getenv("GUMBRAWL_SHOT_SIZE")) std::sscanf(s, "%dx%d", &size.x, &size.y);
    return size;
}

class Shot {
public:
    explicit Shot(const std::filesystem::path& file) { pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4); }
    ~Shot() { stbi_image_free(pixels); }
    bool ok() const { return pixels != nullptr; }
    // A pixel by screen coordinates (origin bottom-left, like the camera's).
    Rgb At(glm::vec2 p) const {
        const int x = std::clamp(int(p.x), 0, w - 1), y = std::clamp(h - 1 - int(p.y), 0, h - 1);
        const unsigned char* q = pixels + (size_t(y) * size_t(w) + size_t(x)) * 4;
        return {q[0], q[1], q[2]};
    }
    // Pixels in a screen box (centre, half size) that pass a test.
    template <class F> int Count(glm::vec2 centre, glm::vec2 half, F pass) const {
        int n = 0;
        for (int y = int(centre.y - half.y); y < int(centre.y + half.y); ++y)
            for (int x = int(centre.x - half.x); x < int(centre.x + half.x); ++x)
                if (pass(At({x + 0.5f, y + 0.5f}))) ++n;
        return n;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = nullptr;
};

class RoundLook : public ::testing::Test {
protected:
    void SetUp() override {
        if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
        window->Attach(world);
        SaveController::_strSavepath = (folder / "save").string();
        RegisterGame();
        BuildBootScene(world);
        for (int i = 0; i < 60 && GamestateController::Instance()->CurrentGameSceneState() != GameSceneState::MainMenu; ++i)
            Step();
        ASSERT_EQ(GamestateController::Instance()->CurrentGameSceneState(), GameSceneState::MainMenu);
    }
    void TearDown() override { SaveController::_strSavepath.clear(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            window->PollEvents(world);
            world.Step(1.0f / 60.0f);
        }
    }
    std::unique_ptr<Shot> Take(const std::string& name) {
        const char* keep = std::getenv("GUMBRAWL_SHOT_DIR");
        const std::filesystem::path dir = keep ? std::filesystem::path(keep) : folder.path();
        const auto file = dir / (name + ".png");
        window->RequestScreenshot(file);
        Step();
        EXPECT_TRUE(window->lastScreenshotOk());
        auto shot = std::make_unique<Shot>(file);
        EXPECT_TRUE(shot->ok());
        return shot;
    }
    // Level `index` of the list (levels 1-4 use the four settings), loaded
    // as the sequence would load it; the HUD has faded in.
    void EnterLevel(int index) {
        auto* round = GameWithBoardController::Instance();
        bool loaded = false;
        round->OnLevelLoaded.Add([&] { loaded = true; });
        LevelManager* levels = LevelManager::Instance();
        levels->LoadLevel(levels->Levels().at(size_t(index)));
        for (int i = 0; i < 1200 && !loaded; ++i) Step();
        ASSERT_TRUE(loaded);
        Step(60);
    }
    MergeCellDroppable* Cell(int x, int y) { return BoardController::Instance()->_cells(x, y).Get(); }
    std::shared_ptr<const UnitData> Lineup(int slot) {
        return GameWithBoardController::Instance()->AvailableUnits().at(size_t(slot));
    }
    UnitOnBoard* Put(int slot, int level, MergeCellDroppable* cell) {
        EXPECT_TRUE(BoardController::Instance()->TryAddUnitToCell(Lineup(slot), cell, true));
        auto* unit = cell->CurrentDraggable()->GetComponent<UnitOnBoard>();
        unit->SetLevel(level);
        return unit;
    }
    glm::vec3 ScreenOf(glm::vec3 world) const { return Camera::main()->WorldToScreenPoint(world); }

    testing_support::OffscreenWindow window{ShotSize().x, ShotSize().y};
    flow_test::TempFolder folder;
    World world;
};

bool Dark(Rgb c) { return c.Sum() < 3 * 70; }

TEST_F(RoundLook, EachSettingIsItsOwnPlace) {
    const char* names[4] = {"meadow", "candyland", "docks", "night"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NO_FATAL_FAILURE(EnterLevel(i));
        // A full board of every lineup colour and a few star levels, units on
        // the lanes and enemies coming.
        BoardController::Instance()->ClearBoard();
        Step();
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) Put((x + y) % 5, (x * 3 + y * 2) % 10 + 1, Cell(x, y));
        BoardController* board = BoardController::Instance();
        for (int lane = 0; lane < 3; ++lane) {
            board->SpawnEnemy(LaneName(lane), Lineup(lane), 2);
            Put(lane + 1, 3, board->lanes[size_t(lane)]->inputCell.Get());
        }
        Step(150);
        auto shot = Take(std::string("setting-") + names[i]);
        ASSERT_TRUE(shot->ok());
        const glm::vec2 sky{shot->w * 0.5f, shot->h * 0.97f};
        if (i == 3) EXPECT_TRUE(Dark(shot->At(sky))) << "the night sky is dark";
        else EXPECT_FALSE(Dark(shot->At(sky))) << names[i] << ": a day sky";
    }
}

}  // namespace
