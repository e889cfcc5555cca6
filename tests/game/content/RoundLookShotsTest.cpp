// The round as a player sees it, in a phone-sized off-screen window: each
// setting's sky and ground, units and their star labels on the board, a fight
// on the lanes and the merge burst. Every shot checks colours where the thing
// must be. Set GUMBRAWL_SHOT_DIR to keep the PNGs (GUMBRAWL_SHOT_SIZE=WxH for
// another window size when looking at them).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "OffscreenWindow.h"
#include "ScreenshotImage.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/GameEntry.h"
#include "game/content/BootScene.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/SaveController.h"
#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/round/BoardController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/HudEffects.h"
#include "game/round/board/MergeVisual.h"
#include "game/round/board/UnitDraggable.h"
#include "game/round/board/UnitOnBoard.h"
#include "game/round/board/UnitsMergeManager.h"
#include "game/round/lanes/Lane.h"
#include "tests/game/support/BootToMainMenu.h"
#include "tests/game/support/FlowTestSupport.h"

using namespace engine;
using namespace gumbrawl;

namespace {

using Rgb = testing_support::Rgb;
using Shot = testing_support::ScreenshotImage;

// Without the variable the size is 540 by 960. sscanf writes only the numbers it manages to read,
// so "1080x1920" replaces both sides and text that does not start with a number leaves the
// default.
glm::ivec2 ShotSize() {
    glm::ivec2 size{540, 960};
    if (const char* s = std::getenv("GUMBRAWL_SHOT_SIZE")) std::sscanf(s, "%dx%d", &size.x, &size.y);
    return size;
}

// Pixels in a screen box (centre, half size) that pass a test.
template <class F> int CountAround(const Shot& shot, glm::vec2 centre, glm::vec2 half, F pass) {
    // The half size reaches to both sides, so centre (100, 50) with half (10, 5) covers x from 90
    // to 110 and y from 45 to 55.
    return shot.Count(engine::UiRect{centre - half, centre + half}, pass);
}

// The tests share one pattern: enter a level, put units on cells through the board controller,
// step until things have settled, then take a shot and count colours at places worked out from the
// world or from UI rectangles.
class RoundLook : public flow_test::MenuWindowSuite {
protected:
    RoundLook() : MenuWindowSuite(ShotSize().x, ShotSize().y) {}
    // Level `index` of the list (levels 1-4 use the four settings), loaded
    // as the sequence would load it; the HUD has faded in.
    void EnterLevel(int index) {
        LevelManager* levels = LevelManager::Instance();
        // The index starts at zero. A failed ASSERT leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(flow_test::LevelLoadsAfter([&] { levels->LoadLevel(levels->Levels().at(size_t(index))); },
                                               [&] { Step(); }));
        Step(60);
    }
    MergeCellDroppable* Cell(int x, int y) { return BoardController::Instance()->_cells(x, y).Get(); }
    std::shared_ptr<const UnitData> Lineup(int slot) {
        return GameWithBoardController::Instance()->AvailableUnits().at(size_t(slot));
    }
    UnitOnBoard* Put(int slot, int level, MergeCellDroppable* cell) {
        // The unit is created by the board and then fetched back from its cell; the level is set
        // afterwards, so it does not depend on the one the unit arrived with.
        EXPECT_TRUE(BoardController::Instance()->TryAddUnitToCell(Lineup(slot), cell, true));
        auto* unit = cell->CurrentDraggable()->GetComponent<UnitOnBoard>();
        unit->SetLevel(level);
        return unit;
    }
    // The result is in screen pixels with y growing upwards, the same space as the UI rectangles
    // and the shots it is compared with.
    glm::vec3 ScreenOf(glm::vec3 world) const { return Camera::main()->WorldToScreenPoint(world); }
};

// The channel sum must stay under 210: a night blue of (30, 40, 90) makes 160 and passes.
bool Dark(Rgb c) { return c.r + c.g + c.b < 3 * 70; }

TEST_F(RoundLook, EachSettingIsItsOwnPlace) {
    const char* names[4] = {"meadow", "candyland", "docks", "night"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NO_FATAL_FAILURE(EnterLevel(i));
        // A full board of every lineup colour and a few star levels, units on
        // the lanes and enemies coming.
        BoardController::Instance()->ClearBoard();
        // A frame for the cleared units to go before their cells are filled again.
        Step();
        // The slot shifts by one in each row, so every row shows all five. The level stays within
        // 1 to 10: cell (4, 2) gets (12 + 4) % 10 + 1 = 7.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) Put((x + y) % 5, (x * 3 + y * 2) % 10 + 1, Cell(x, y));
        BoardController* board = BoardController::Instance();
        for (int lane = 0; lane < 3; ++lane) {
            // The enemy in a lane uses the slot of the same number and the player's unit the next
            // one, so the two sides differ: lane 0 has slot 0 against slot 1.
            board->SpawnEnemy(LaneName(lane), Lineup(lane), 2);
            Put(lane + 1, 3, board->lanes[size_t(lane)]->inputCell.Get());
        }
        Step(150);
        auto shot = Take(std::string("setting-") + names[i]);
        ASSERT_TRUE(shot->ok());
        // A single pixel at mid-width, 3 percent below the top edge: y is 931 in a window 960
        // high.
        const glm::vec2 sky{shot->w * 0.5f, shot->h * 0.97f};
        if (i == 3) EXPECT_TRUE(Dark(shot->At(sky))) << "the night sky is dark";
        else EXPECT_FALSE(Dark(shot->At(sky))) << names[i] << ": a day sky";
    }
}

// Green must lie well below both other channels, which rejects sky blue: (140, 70, 200) passes,
// while (100, 160, 230) fails because red is not above green.
bool Purple(Rgb c) { return c.b > 150 && c.b > c.g + 60 && c.r > c.g + 30; }
// Asks for red over green over blue with a clear step between them: (180, 120, 70) passes, and a
// grey fails however bright it is.
bool Bronze(Rgb c) { return c.r > 120 && c.r > c.g + 40 && c.g > c.b + 20; }

TEST_F(RoundLook, AMergeBurstsInTheClassColourAtTheCell) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel(0));  // the meadow: no purple anywhere
    BoardController::Instance()->ClearBoard();
    Step();
    UnitOnBoard* a = Put(1, 2, Cell(0, 2));  // purple slot, far from the merge cell
    // The same slot and level as the first unit, so that the call below merges them rather than
    // swapping them; two of level 2 give the level 3 expected at the end.
    UnitOnBoard* b = Put(1, 2, Cell(3, 0));
    Step(60);
    const glm::vec3 cell = ScreenOf(Cell(3, 0)->transform()->position() + glm::vec3(0.0f, 0.5f, 0.0f));
    // Around the cell but clear of the unit's own body: the sparks fly there.
    const float r = float(ShotSize().x) * 0.11f;
    // Counts a large box minus a smaller one inside it. At a width of 540 the outer half size is
    // 59 pixels and the inner about 24 by 27, which leaves out the purple unit itself.
    auto ring = [&](const Shot& shot) {
        return CountAround(shot, {cell.x, cell.y}, {r, r}, Purple) -
               CountAround(shot, {cell.x, cell.y}, {r * 0.4f, r * 0.45f}, Purple);
    };
    auto before = Take("merge-before");
    UnitsMergeManager::Instance()->MergeOrSwapUnits(a->GetComponent<UnitDraggable>(), b->GetComponent<UnitDraggable>());
    // Short enough for the sparks to be still in flight when the shot is taken.
    Step(10);
    auto after = Take("merge-burst");
    ASSERT_TRUE(before->ok() && after->ok());
    // Measured against the shot from before the merge, so purple that was already near the cell
    // does not count as sparks.
    EXPECT_GT(ring(*after), ring(*before) + 60) << "purple sparks around the merge cell";
    // The cell hands out a more general draggable; the cast gives null for an empty cell or
    // another kind, which the next line catches.
    UnitDraggable* merged = dynamic_cast<UnitDraggable*>(Cell(3, 0)->CurrentDraggable());
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->UnitOnBoard()->Level(), 3);
    EXPECT_TRUE(merged->Visual()->UIStats()->_onVisibleChanged->CurrentActive()) << "the new label at once";
}

TEST_F(RoundLook, StarLabelsStandJustOverTheHeadsWithoutOverlapping) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel(0));
    BoardController::Instance()->ClearBoard();
    Step();
    // Two neighbouring rows of one column, where the labels come closest to covering each other.
    UnitOnBoard* front = Put(0, 1, Cell(2, 0));  // bronze plates
    UnitOnBoard* back = Put(0, 2, Cell(2, 1));
    Step(90);
    auto shot = Take("labels");
    ASSERT_TRUE(shot->ok());
    for (UnitOnBoard* unit : {front, back}) {
        UnitUIStats* label = unit->Visual()->UIStats();
        const UiRect rect = label->gameObject()->transformAs<RectTransform>()->screenRect();
        // The model's top, straight over its cell.
        const glm::vec3 cell = unit->transform()->position();
        // The head's height is added in the world and then projected, so the expected place
        // follows the camera and the window size.
        const float head = ScreenOf(cell + glm::vec3(0.0f, unit->Visual()->HeadHeight(), 0.0f)).y;
        // Two pixels of slack below the head; above it the label may start at most 2 percent of
        // the screen height higher, 19 pixels at 960.
        EXPECT_GE(rect.min.y, head - 2.0f) << "not over the face";
        EXPECT_LE(rect.min.y, head + float(shot->h) * 0.02f) << "just over the head, not floating";
        EXPECT_LT(rect.height(), float(shot->h) * 0.035f) << "small";
        // The box spans 70 percent of each side, about half the label's area, and 15 percent of
        // the full area must be bronze. The rest leaves room for the stars and digits.
        EXPECT_GT(CountAround(*shot, rect.center(), rect.size() * 0.35f, Bronze),
                  int(rect.width() * rect.height() * 0.15f))
            << "its bronze plate is drawn there";
    }
    const UiRect f = front->Visual()->UIStats()->gameObject()->transformAs<RectTransform>()->screenRect();
    const UiRect b = back->Visual()->UIStats()->gameObject()->transformAs<RectTransform>()->screenRect();
    EXPECT_LE(f.max.y, b.min.y) << "the front row's label stays under the back row's";
}

TEST_F(RoundLook, TheVictoryNamesTheLevelAndThrowsTheChestIntoItsSlot) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel(0));
    // Fills the first slot before the victory is shown, so the chest won has to go to the second.
    SaveController::Instance()->Save().chests[0] = *BlorbCollectionController::DefaultChest();
    GameWithBoardUI* hud = GameWithBoardUI::Instance();
    hud->ShowVictory(true);
    Step(40);
    auto shot = Take("victory-chest");
    ASSERT_TRUE(shot->ok());
    EXPECT_EQ(hud->victoryLevelText->text, "LEVEL 1");
    Transform* chest = hud->victoryScreen->transform()->Find("Card/ChestWon");
    ASSERT_NE(chest, nullptr);
    const UiRect rect = chest->gameObject()->transformAs<RectTransform>()->screenRect();
    EXPECT_GT(CountAround(*shot, rect.center(), rect.size() * 0.4f, [](Rgb c) { return c.r > 120 && c.r > c.b + 60; }),
              int(rect.width() * rect.height() * 0.2f))
        << "a wooden and golden chest on the card";
    // Kept before the chest starts to fly, as the reference for whether it has come nearer to its
    // slot.
    const glm::vec2 home = rect.center();
    Transform* slot = hud->victoryScreen->transform()->Find("Card/Slots/Slot1");
    ASSERT_NE(slot, nullptr) << "slot 0 holds a chest: this one goes to slot 1";
    const UiRect target = slot->gameObject()->transformAs<RectTransform>()->screenRect();
    Step(40);  // on its way
    const UiRect flying = chest->gameObject()->transformAs<RectTransform>()->screenRect();
    EXPECT_LT(glm::distance(flying.center(), target.center()), glm::distance(home, target.center()));
    Step(60);
    // The flying chest is switched off on arrival, so what the next shot finds in the slot is
    // drawn by the slot itself.
    EXPECT_FALSE(chest->gameObject()->activeSelf()) << "in its slot";
    auto landed = Take("victory-in-slot");
    ASSERT_TRUE(landed->ok());
    for (const char* held : {"Card/Slots/Slot0", "Card/Slots/Slot1"}) {
        const UiRect r =
            hud->victoryScreen->transform()->Find(held)->gameObject()->transformAs<RectTransform>()->screenRect();
        EXPECT_GT(CountAround(*landed, r.center(), r.size() * 0.3f, [](Rgb c) { return c.r > 120 && c.r > c.b + 60; }),
                  int(r.width() * r.height() * 0.1f))
            << held << " shows its chest";
    }

    hud->ShowVictory(false);
    // The health is set before the defeat screen is shown, so that its text is made from 17.
    hud->controller->SetEnemyHealth(17);
    hud->ShowDefeat(true);
    Step(2);
    EXPECT_NE(hud->defeatEnemyLeftText->text.find("17 of"), std::string::npos) << hud->defeatEnemyLeftText->text;
    // Kept for looking at only; the check above is on the text.
    Take("defeat-close");
}

TEST_F(RoundLook, AtTheFinishTheEnemyBarStaysAndFloatingLabelsGo) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel(0));
    GameWithBoardUI* hud = GameWithBoardUI::Instance();
    BoardController* board = BoardController::Instance();
    hud->ShowIncomeGain(board->mineCell->transform()->position(), 3);
    hud->ShowMoneyAddition(7);
    Step(10);
    // Inactive ones are included here, so exactly one was made by the income; the money gain uses
    // its own label, checked separately below.
    EXPECT_EQ(hud->unitUIRoot->gameObject()->GetComponentsInChildren<FloatingText>(true).size(), 1u);
    // Taken with the HUD still up, as proof that the button's green can be found at all; without
    // it, its absence later would prove nothing.
    auto rising = Take("income-float");
    hud->Show(false, false);  // the round's end
    Step(60);
    auto shot = Take("finish");
    ASSERT_TRUE(shot->ok());
    // Asks for active labels only, so one that is kept switched off for later use is allowed.
    EXPECT_TRUE(hud->unitUIRoot->gameObject()->GetComponentsInChildren<FloatingText>().empty());
    EXPECT_FALSE(hud->moneyGainText->gameObject()->activeSelf());
    auto reddish = [](Rgb c) { return c.r > 180 && c.r > c.g + 80 && c.r > c.b + 80; };
    // (60, 190, 90) passes, while a yellowish green such as (120, 180, 60) fails because red is
    // too close to green.
    auto buttonGreen = [](Rgb c) { return c.g > 150 && c.g > c.r + 100 && c.g > c.b + 60; };  // not the grass
    const UiRect enemy = hud->enemyHealth->gameObject()->transformAs<RectTransform>()->screenRect();
    EXPECT_GT(CountAround(*shot, enemy.center(), enemy.size() * 0.45f, reddish),
              int(enemy.width() * enemy.height() * 0.3f))
        << "the enemy's bar is still up";
    const UiRect buy = hud->buyButton->gameObject()->transformAs<RectTransform>()->screenRect();
    EXPECT_GT(CountAround(*rising, buy.center(), buy.size() * 0.45f, buttonGreen),
              int(buy.width() * buy.height() * 0.3f));
    // The same box and colour as in the earlier shot: at least 30 percent then, under 5 percent
    // now.
    EXPECT_LT(CountAround(*shot, buy.center(), buy.size() * 0.45f, buttonGreen),
              int(buy.width() * buy.height() * 0.05f))
        << "the rest of the HUD is gone";
}

}  // namespace
