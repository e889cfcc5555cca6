/*
 * Drives a loaded round through purchases, income ticks and reloads, and checks the balance, the
 * price, the HUD's labels and the stream of money changes. A test loads a level, acts on the round
 * and moves the clock in steps of 0.01 s, so that a payment falls due at a known step. The
 * fixture's moneyDeltas keeps gathering across loads, so it is cleared just before the part being
 * measured. Loading twice in one test shows what carries over between levels. The remaining tests
 * cover unit materials, card levels and the drag camera.
 */
#include "game/core/ManagerCrutch.h"
#include "tests/game/support/RoundFixture.h"

namespace {

using namespace round_test;

using Economy = RoundScene;

TEST_F(Economy, NineAgainstAPriceOfTenIsRefusedUntilTheNextIncomeTick) {
    Load(MakeLevel(/*startingMoney*/ 9, /*passiveIncome*/ 5));
    EXPECT_FALSE(BuyInteractable());
    EXPECT_FALSE(round->TryBuyRandomUnit());
    EXPECT_FLOAT_EQ(round->Money(), 9.0f);
    EXPECT_EQ(round->UnitBuyCost(), 10);
    EXPECT_EQ(Label(hud->buyButton.Get()), "10");

    // Income comes every 2.5 s. The checks stand one step before and one step after that moment,
    // since a sum of hundredths may not land on it exactly. The payment then makes 9 + 5 = 14,
    // enough for the price of 10.
    tw.StepWith(0.01f, 249);  // 2.49 s: no payment yet
    EXPECT_FLOAT_EQ(round->Money(), 9.0f);
    EXPECT_FALSE(BuyInteractable());
    tw.StepWith(0.01f, 2);  // 2.51 s
    EXPECT_FLOAT_EQ(round->Money(), 14.0f);
    EXPECT_TRUE(BuyInteractable());
    EXPECT_EQ(Label(hud->moneyField.Get()), "14");
}

TEST_F(Economy, ABuyRaisesThePriceAFullBoardRefundsInFull) {
    Load(MakeLevel(100));
    moneyDeltas.clear();
    ASSERT_TRUE(round->TryBuyRandomUnit());
    EXPECT_EQ(round->UnitBuyCost(), 11);
    EXPECT_FLOAT_EQ(round->Money(), 90.0f);
    EXPECT_EQ(moneyDeltas, std::vector<int>({-10}));

    // Fill the other 14 cells, then one more purchase finds no room.
    for (int i = 0; i < 14; ++i) {
        // The price climbs with each purchase, so the balance is topped up to keep money from
        // being what stops the filling.
        round->SetMoney(1000.0f);
        ASSERT_TRUE(round->TryBuyRandomUnit());
    }
    ASSERT_TRUE(board->IsFull());
    round->SetMoney(1000.0f);
    const int price = round->UnitBuyCost();
    // Cleared after SetMoney, which reports a change of its own.
    moneyDeltas.clear();
    EXPECT_FALSE(round->TryBuyRandomUnit());
    EXPECT_EQ(round->UnitBuyCost(), price);
    EXPECT_FLOAT_EQ(round->Money(), 1000.0f);
    // The price is taken first and given back once no cell is found, so two changes are reported
    // and the price does not rise.
    EXPECT_EQ(moneyDeltas, std::vector<int>({-price, price})) << "the refund shows as a gain";
}

TEST_F(Economy, AnEmptyLineupBuysNothing) {
    Load(MakeLevel(100));
    // Money is plentiful here, so the refusal comes from the lineup, and nothing is charged on the
    // way.
    round->SetAvailableUnits({});
    EXPECT_FALSE(round->TryBuyRandomUnit());
    EXPECT_FLOAT_EQ(round->Money(), 100.0f);
}

TEST_F(Economy, MineIncomeLastsTheRoundAndTheNextLevelStartsFromItsOwnIncome) {
    Load(MakeLevel(0, 5));
    // Three from the mine on top of the level's 5 makes 8, and that sum is what the next tick
    // pays.
    round->MineUnitChanged(3);
    EXPECT_EQ(round->Income(), 8);
    EXPECT_EQ(Label(hud->incomeField.Get()), "8");
    tw.StepWith(0.01f, 251);
    EXPECT_FLOAT_EQ(round->Money(), 8.0f);

    Load(MakeLevel(0, 4));
    EXPECT_EQ(round->Income(), 4);
    EXPECT_EQ(round->IncomeFormUnitInMine(), 0);
}

TEST_F(Economy, EveryIncomePaymentShowsAsAGainAndTheBarRestartsEachTick) {
    Load(MakeLevel(0, 5));
    moneyDeltas.clear();
    // 1.25 s of the 2.5 s period, so the bar stands at half.
    tw.StepWith(0.01f, 125);
    EXPECT_NEAR(hud->IncomeProgress(), 0.5f, 0.02f);
    tw.StepWith(0.01f, 126);  // 2.51 s
    // At 5.01 s the second payment is 0.01 s old, leaving the bar at about 0.004.
    tw.StepWith(0.01f, 250);  // 5.01 s
    EXPECT_EQ(moneyDeltas, std::vector<int>({5, 5}));
    EXPECT_LT(hud->IncomeProgress(), 0.05f);
}

TEST_F(Economy, SetUpWritesTheStartingMoneyAsAChangeFromTheLastRound) {
    Load(MakeLevel(7));
    round->SetMoney(20.0f);
    moneyDeltas.clear();
    Load(MakeLevel(25));
    // The change is reckoned from the balance left by the last round: 25 - 20 = 5, and for the
    // next load 3 - 25 = -22.
    EXPECT_EQ(moneyDeltas, std::vector<int>({5}));
    Load(MakeLevel(3));
    EXPECT_EQ(moneyDeltas, std::vector<int>({5, -22}));
}

TEST_F(Economy, MoneyEventsCarryTheBalanceTruncated) {
    Load(MakeLevel(0));
    std::vector<int> balances;
    round->OnMoneyChanged.Add([&](int v) { balances.push_back(v); });
    moneyDeltas.clear();
    round->SetMoney(-2.7f);
    round->SetMoney(3.9f);
    EXPECT_EQ(balances, std::vector<int>({-2, 3}));
    // Truncation is towards zero, so -2.7 is reported as -2. The change is worked out before
    // truncating: 3.9 - (-2.7) = 6.6 gives 6, where subtracting the reported balances would give
    // 5.
    EXPECT_EQ(moneyDeltas, std::vector<int>({-2, 6}));
}

TEST_F(Economy, MaterialsFollowTheLineupSlotOfThatVeryDefinition) {
    Load(MakeLevel());
    ASSERT_EQ(round->AvailableUnits().size(), 5u);
    const auto table = round->GetUnitMaterialData(round->AvailableUnits()[2]);
    EXPECT_EQ(table.at(AllegianceType::PLAYER), "green");
    EXPECT_EQ(table.at(AllegianceType::ENEMY), "enemy");
    EXPECT_EQ(table.at(AllegianceType::NEUTRAL), "neutral");
    // The lineup is searched by identity, so a copy with the same contents has no slot and gets
    // the neutral material even for the player.
    auto stranger = std::make_shared<UnitData>(*round->AvailableUnits()[2]);  // equal, not the same
    EXPECT_EQ(round->GetUnitMaterialData(stranger).at(AllegianceType::PLAYER), "neutral");
}

TEST_F(Economy, TheLineupUsesThePlayersCardLevels) {
    const UnitClass first = MetaResourcesController::ClassesInSlots()[0];
    // Set before the load, because that is when the lineup is built; the level is used directly as
    // an index into the card's list.
    MetaResourcesController::CardProgress().Find(first)->level = 2;
    Load(MakeLevel());
    EXPECT_EQ(round->AvailableUnits()[0], BlorbCollectionController::Database().Find(first)->CardLevels()[2]);
}

TEST_F(Economy, ACardLevelPastTheListIsAnErrorAndTheRoundIsNotSetUp) {
    Load(MakeLevel(5));
    const UnitClass first = MetaResourcesController::ClassesInSlots()[0];
    MetaResourcesController::CardProgress().Find(first)->level = 99;
    EXPECT_THROW(round->LoadLevel(*MakeLevel(40)), std::logic_error);
    // The balance is still 5, not 40: the lineup is checked before the new level's money is
    // written, so a failed load leaves it alone.
    EXPECT_FLOAT_EQ(round->Money(), 5.0f);
}

TEST_F(Economy, TheNextLevelRestoresTheTimeScaleAndRewindsTheIncome) {
    Load(MakeLevel(0, 5));
    // Two seconds into the period: a timer that was not rewound would pay half a second into the
    // next level, well before the 2.49 s check.
    tw.StepWith(0.01f, 200);
    engine::Time::SetTimeScale(0.0f);
    Load(MakeLevel(0, 5));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(hud->IncomeProgress(), 0.0f);
    tw.StepWith(0.01f, 249);
    EXPECT_FLOAT_EQ(round->Money(), 0.0f) << "the timer starts again from its beginning";
    tw.StepWith(0.01f, 2);
    EXPECT_FLOAT_EQ(round->Money(), 5.0f);
}

TEST_F(Economy, DraggingPullsTheCameraBack) {
    Load(MakeLevel());
    auto* cameras = CameraController::Instance();
    ASSERT_TRUE(cameras && cameras->_camBoardViewDistanced);
    auto* handler = ManagerCrutch::Instance()->DragnDropHandler();
    // The events are raised by hand with null arguments, so the camera's response has to depend on
    // the event alone.
    handler->OnDragStarted.Invoke(nullptr);
    EXPECT_TRUE(cameras->_camBoardViewDistanced->gameObject()->activeSelf());
    handler->OnDragEnded.Invoke(nullptr, nullptr);
    EXPECT_FALSE(cameras->_camBoardViewDistanced->gameObject()->activeSelf());
}

}  // namespace
