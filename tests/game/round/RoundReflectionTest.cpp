// The round controller and a board unit through the engine's reflection hook,
// headless: the controller (real boot scene) lists money, income and healths,
// and an edit goes through its own setter (the HUD hears of it); a bought unit
// shows its class and takes a star level.
#include <gtest/gtest.h>

#include "engine/reflection/Reflection.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/board/UnitOnBoard.h"
#include "tests/game/support/HudTestWorld.h"
#include "tests/game/support/RoundFixture.h"

using namespace gumbrawl;

namespace {

TEST(RoundReflection, TheRoundControllerListsAndEditsMoneyIncomeAndHealths) {
    hud_test::HudWorld w;
    ASSERT_TRUE(w.ready);
    GameWithBoardController* round = GameWithBoardController::Instance();
    ASSERT_NE(round, nullptr);
    const auto sections = engine::Reflection::Describe(*round);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].typeName, "GameWithBoardController");
    const engine::FieldList& fields = sections[0].fields;
    for (const char* name :
         {"money", "income", "unitBuyCost", "playerHealth", "playerHealthMax", "enemyHealth", "enemyHealthMax"})
        EXPECT_NE(fields.Find(name), nullptr) << name;

    int heard = -1;
    round->OnMoneyChanged.Add([&](int32_t money) { heard = money; });
    EXPECT_TRUE(fields.Find("money")->Set(55.0f));
    EXPECT_FLOAT_EQ(round->Money(), 55.0f);
    EXPECT_EQ(heard, 55) << "the edit notifies like the game's own";
    EXPECT_TRUE(fields.Find("enemyHealth")->Set(12));
    EXPECT_EQ(round->EnemyHealth(), 12);
    EXPECT_FALSE(fields.Find("enemyHealthMax")->Set(1)) << "maxima are read-only";
}

}  // namespace

namespace {

using BoardUnitReflection = round_test::RoundScene;

TEST_F(BoardUnitReflection, ABoughtUnitShowsItsClassAndItsStarLevelTakesAnEdit) {
    Load(round_test::MakeLevel(100));
    ASSERT_TRUE(round->TryBuyRandomUnit());
    tw.Step();
    UnitOnBoard* unit = tw.world().FindFirstObjectOfType<UnitOnBoard>();
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(unit->UnitData());
    const auto sections = engine::Reflection::Describe(*unit);
    ASSERT_EQ(sections.size(), 1u);
    const engine::FieldList& fields = sections[0].fields;
    ASSERT_NE(fields.Find("class"), nullptr);
    EXPECT_EQ(fields.Find("class")->Text(), ToString(unit->UnitData()->GetUnitClass()));
    EXPECT_EQ(fields.Find("starLevel")->Text(), "1");
    EXPECT_TRUE(fields.Find("starLevel")->Set(3));
    EXPECT_EQ(unit->Level(), 3) << "through the unit's own setter";
    EXPECT_FALSE(fields.Find("class")->Set(std::string("Zombie"))) << "the class is shown, not edited";
}

}  // namespace
