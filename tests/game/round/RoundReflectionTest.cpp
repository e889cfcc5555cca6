// The round controller through the engine's reflection hook, headless in the
// real boot scene: its money, income and healths are listed, and an edit goes
// through the controller's own setter (the HUD hears of it).
#include <gtest/gtest.h>

#include "engine/reflection/Reflection.h"
#include "game/round/GameWithBoardController.h"
#include "HudTestWorld.h"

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
    for (const char* name : {"money", "income", "unitBuyCost", "playerHealth", "playerHealthMax", "enemyHealth",
                             "enemyHealthMax"})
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
