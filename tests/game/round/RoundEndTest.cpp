/*
 * Plays rounds to their end and checks the outcome, the slow motion, the save and the win streak.
 * Strikes go straight to the round's damage methods; the fixture counts the end, victory and
 * defeat events they raise and records the wall damage reported. An end comes in two stages: the
 * result, its event and the streak are settled at the strike, while the result screen and the
 * level's save wait until time has slowed to a stop two real seconds later. Tests therefore check
 * once right after the strike and again after about 2.05 s. A further Load is needed before a
 * finished round takes strikes again.
 */
#include <ostream>
#include "engine/camera/CameraBrain.h"
#include "game/round/lanes/LaneUnitGenerator.h"
#include "support/CaseName.h"
#include "tests/game/support/RoundFixture.h"

namespace {

using namespace round_test;

class RoundEnd : public RoundScene {
protected:
    int gameEnds = 0, victories = 0, defeats = 0;
    std::vector<int> wallDamage;
    // These three events are static and outlive the fixture, while their listeners capture it, so
    // the tokens are kept for TearDown to remove them.
    engine::EventToken endToken{}, victoryToken{}, defeatToken{};

    void SetUp() override {
        // The base comes first because it creates the round whose event is subscribed to below.
        RoundScene::SetUp();
        endToken = GameWithBoardController::OnGameEnd.Add([this] { ++gameEnds; });
        victoryToken = GameWithBoardController::OnVictoryImmediate.Add([this] { ++victories; });
        defeatToken = GameWithBoardController::OnDefeatImmediate.Add([this] { ++defeats; });
        round->OnWallDamage.Add([this](int a) { wallDamage.push_back(a); });
    }
    void TearDown() override {
        GameWithBoardController::OnGameEnd.Remove(endToken);
        GameWithBoardController::OnVictoryImmediate.Remove(victoryToken);
        GameWithBoardController::OnDefeatImmediate.Remove(defeatToken);
        RoundScene::TearDown();
    }

    // A player unit standing on a lane, as a fighter that reached the wall would.
    UnitBattler* PlayerUnit(LaneName lane) {
        // Uses the first unit of the lineup, so a level must be loaded before this is called. The
        // lane's number indexes both the x positions and the board's lanes, which must therefore
        // share one order.
        UnitBattler* unit = LaneUnitGenerator::SpawnLaneUnit(*UnitGenerator::Instance(), round->AvailableUnits()[0],
                                                             {layout::kLaneX[int(lane)], 0.0f, 2.0f});
        unit->Init();
        unit->SetLevel(1, true);
        unit->SetAllegiance(AllegianceType::PLAYER);
        unit->PlaceOnLane(board->lanes[size_t(lane)].Get());
        return unit;
    }
    // The names of the logged analytics events, oldest first, so back() is the latest.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& line : AnalyticsLines()) out.push_back(line.at("event").get<std::string>());
        return out;
    }
    float Blend() const { return CameraController::Instance()->Brain()->defaultBlend.time; }
};

// An announcement promises damage without dealing it. Against a wall of 60, the first 30 is not
// enough; with the second, 30 + 40 = 70 covers it and victory is certain while the wall still
// stands at 60.
TEST_F(RoundEnd, TwoAnnouncementsThatCoverTheWallStartTheFinish) {
    auto level = MakeLevel(0, 5, 100, 60);
    // One pending wave, so that there is something to see removed when the waves stop.
    level->enemySpawns.push_back({1.0f, LaneName::Left, SlotColorEnum::Blue, 1, -1});
    Load(level);
    CameraController::Instance()->Brain()->defaultBlend.time = 1.0f;
    UnitBattler* first = PlayerUnit(LaneName::Left);
    UnitBattler* second = PlayerUnit(LaneName::Mid);

    round->ExpectDamageEnemy(30, first);
    EXPECT_FALSE(round->IsInevitableVictory());
    EXPECT_EQ(round->EnemySpawnSeqs().size(), 1u);
    round->ExpectDamageEnemy(40, second);
    EXPECT_TRUE(round->IsInevitableVictory());
    EXPECT_TRUE(round->EnemySpawnSeqs().empty()) << "waves stop";
    // The camera belongs to the lane of the unit whose announcement tipped the sum, here the
    // second one in Mid.
    EXPECT_TRUE(board->lanes[size_t(LaneName::Mid)]->finisherCamera->activeSelf()) << "the finishing lane's camera";
    EXPECT_FALSE(board->lanes[size_t(LaneName::Left)]->finisherCamera->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);

    // The count is compared with an earlier reading, since a refused strike must not be felt
    // either.
    const int before = Haptics(engine::HapticKind::Light);
    round->PlayerTakeDamage(50);
    EXPECT_EQ(round->PlayerHealth(), 100) << "the player's wall is immune";
    EXPECT_EQ(Haptics(engine::HapticKind::Light), size_t(before));

    // The two waits stand either side of the one-second blend. They count real time: at a scale of
    // 0.1, one second of game time would take ten.
    tw.StepSeconds(0.95);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    tw.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "slow motion lasts the blend time in real seconds";

    // The real strike takes 30 off the 60 and strikes out the first unit's announcement, leaving
    // the second's. The last 40 meets 30 health and stops at zero.
    round->EnemyTakeDamage(30, first);
    EXPECT_EQ(round->EnemyHealth(), 30);
    ASSERT_EQ(round->ExpectedDamagesToEnemy().size(), 1u);
    EXPECT_EQ(round->ExpectedDamagesToEnemy()[0].source.Get(), second);
    round->EnemyTakeDamage(40, second);
    EXPECT_EQ(round->EnemyHealth(), 0);
    EXPECT_EQ(victories, 1);
}

TEST_F(RoundEnd, ABlendOfZeroSkipsTheSlowMotion) {
    Load(MakeLevel(0, 5, 100, 10));
    CameraController::Instance()->Brain()->defaultBlend.time = 0.0f;
    // An announcement equal to the wall's health already counts as covering it.
    round->ExpectDamageEnemy(10, PlayerUnit(LaneName::Right));
    EXPECT_TRUE(round->IsInevitableVictory());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// A strike against a wall of 50, the health it should leave and whether the round ends with it.
// playerSide picks the wall that is hit.
struct StrikeCase {
    bool playerSide;
    int strike;
    int healthLeft;
    bool ends;
};
// The test names are made from this text too, so it has to differ from case to case.
void PrintTo(const StrikeCase& c, std::ostream* os) {
    *os << (c.playerSide ? "player" : "enemy") << " wall, strike " << c.strike;
}

class Strikes : public RoundEnd, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(Strikes, AStrikeOfTheRemainingHealthEndsTheRoundOneLessLeavesOne) {
    const StrikeCase& c = GetParam();
    // Both walls have 50: a strike of 50 leaves 0 and ends the round, 49 leaves 1 and does not,
    // and 80 is held at 0 instead of going to -30.
    Load(MakeLevel(0, 5, 50, 50));
    if (c.playerSide) round->PlayerTakeDamage(c.strike);
    else round->EnemyTakeDamage(c.strike, nullptr);
    EXPECT_EQ(c.playerSide ? round->PlayerHealth() : round->EnemyHealth(), c.healthLeft);
    EXPECT_EQ(gameEnds, c.ends ? 1 : 0);
    // The strike that ends the round is not reported as wall damage; listeners hear of it through
    // the end events.
    EXPECT_EQ(wallDamage, c.ends ? std::vector<int>{} : std::vector<int>{c.strike});
    if (c.ends) {
        EXPECT_EQ(c.playerSide ? defeats : victories, 1);
    }
    const auto kind = c.playerSide ? engine::HapticKind::Light : engine::HapticKind::Medium;
    // The final strike gives one heavy haptic in place of the wall's usual one, light for the
    // player's and medium for the enemy's.
    EXPECT_EQ(Haptics(kind), c.ends ? 0u : 1u);
    EXPECT_EQ(Haptics(engine::HapticKind::Heavy), c.ends ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(BothWalls, Strikes,
                         ::testing::Values(StrikeCase{true, 50, 0, true}, StrikeCase{true, 49, 1, false},
                                           StrikeCase{false, 50, 0, true}, StrikeCase{false, 49, 1, false},
                                           StrikeCase{false, 80, 0, true}),
                         testing_support::NameFromPrintTo());

TEST_F(RoundEnd, BothSidesAtZeroIsADefeat) {
    Load(MakeLevel(0, 5, 20, 20));
    // Writing the health directly does not end the round, which lets both walls stand at zero when
    // the player's strike is judged. The defeat then takes the streak from 0 to -1.
    round->SetEnemyHealth(0);
    round->PlayerTakeDamage(20);
    EXPECT_EQ(defeats, 1);
    EXPECT_EQ(victories, 0);
    EXPECT_EQ(WinComboAdjuster::WinCombo(), -1);
}

TEST_F(RoundEnd, TheEndSlowsTimeToZeroOverTwoRealSecondsThenShowsTheVictory) {
    Load(MakeLevel(0, 5, 100, 10));
    // The level controller and the save each hold the attempts, so both are set here and both must
    // be back at zero after the victory.
    levels->attempts = 3;
    Save().attempts = 3;
    const int chestsBefore =
        int(std::count_if(Save().chests.begin(), Save().chests.end(), [](const auto& c) { return c.has_value(); }));
    round->EnemyTakeDamage(10, nullptr);
    EXPECT_EQ(victories, 1);
    EXPECT_EQ(Events().back(), "level_won");
    EXPECT_EQ(AnalyticsLines().back().at("attempts"), 3);
    // Analytics number levels from 1 and the save from 0, so the same level appears as 1 here and
    // as 0 in lastCompletedLevel.
    EXPECT_EQ(AnalyticsLines().back().at("level"), 1);
    EXPECT_EQ(WinComboAdjuster::WinCombo(), 1);

    tw.StepSeconds(1.0);
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
    EXPECT_LT(engine::Time::timeScale(), 1.0f);
    // 1.9 s in, just short of the two seconds: no screen yet and nothing recorded. The next wait
    // brings it to 2.05 s, when both have happened.
    tw.StepSeconds(0.9);
    EXPECT_FALSE(hud->victoryScreen->activeSelf()) << "the closing step waits for the slow-down";
    EXPECT_EQ(Save().lastCompletedLevel, -1);
    tw.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(hud->victoryScreen->activeSelf());
    EXPECT_FALSE(hud->defeatScreen->activeSelf());

    EXPECT_EQ(Save().lastCompletedLevel, 0);
    EXPECT_EQ(Save().attempts, 0);
    EXPECT_EQ(levels->Attempts(), 0);
    const int chestsAfter =
        int(std::count_if(Save().chests.begin(), Save().chests.end(), [](const auto& c) { return c.has_value(); }));
    EXPECT_EQ(chestsAfter, chestsBefore + 1);
    tw.Step();  // the save controller writes the file on its next per-frame hook
    // Reads the file back from disk, which proves that the results were written and not just held
    // in memory.
    const SaveGame onDisk = SaveGame::FromJSON([&] {
        std::ifstream in(dir / "save");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    EXPECT_EQ(onDisk.lastCompletedLevel, 0);
    EXPECT_EQ(onDisk.attempts, 0);
    EXPECT_EQ(onDisk.winCombo, 1);
}

TEST_F(RoundEnd, ADefeatSavesNothingButTheStreak) {
    Load(MakeLevel(0, 5, 10, 100));
    levels->attempts = 2;
    Save().attempts = 2;
    // A streak of 3 falls to 0 on the defeat, not to -1, and changes at the strike without waiting
    // for the slow-down.
    WinComboAdjuster::SetWinCombo(3);
    round->PlayerTakeDamage(15);
    EXPECT_EQ(Events().back(), "level_losed");
    EXPECT_EQ(WinComboAdjuster::WinCombo(), 0);
    tw.StepSeconds(2.05);
    EXPECT_TRUE(hud->defeatScreen->activeSelf());
    EXPECT_FALSE(hud->victoryScreen->activeSelf());
    // The attempts stay at 2 and no level is recorded, so the level remains the one to play.
    EXPECT_EQ(Save().attempts, 2);
    EXPECT_EQ(Save().lastCompletedLevel, -1);
}

TEST_F(RoundEnd, AVictoryWithFourChestsHeldAddsNoneButSavesTheLevel) {
    for (auto& slot : Save().chests) slot = *flow_test::ShippedData().defaultChest;
    // A copy taken with all four slots full, so the comparison catches a chest that was replaced
    // as well as one that was added.
    const auto chests = Save().chests;
    Load(MakeLevel(0, 5, 100, 5));
    round->EnemyTakeDamage(5, nullptr);
    tw.StepSeconds(2.05);
    EXPECT_EQ(Save().chests, chests);
    EXPECT_EQ(Save().lastCompletedLevel, 0);
}

TEST_F(RoundEnd, TheVictoryNamesTheSlotItsChestLandsIn) {
    Save().chests[0] = *flow_test::ShippedData().defaultChest;
    Save().chests[2] = *flow_test::ShippedData().defaultChest;
    Load(MakeLevel(0, 5, 100, 5));
    round->EnemyTakeDamage(5, nullptr);
    tw.StepSeconds(2.05);
    ASSERT_TRUE(hud->victoryScreen->activeSelf());
    // Slots 0 and 2 are taken, so the chest goes to the first free one, 1, and slot 3 stays empty.
    EXPECT_EQ(hud->VictoryChestSlot(), 1);
    EXPECT_TRUE(Save().chests[1].has_value()) << "where the victory screen sent it";
    EXPECT_FALSE(Save().chests[3].has_value());
    // The screen keeps the slots as they were before the award, which is why slot 1 still reads as
    // free although the save already has a chest there.
    EXPECT_EQ(hud->VictorySlotsHeld(), (std::array<bool, 4>{true, false, true, false})) << "as before the chest";
}

TEST_F(RoundEnd, ALateStrikeDuringTheSlowDownCannotEndTheRoundAgain) {
    Load(MakeLevel(0, 5, 30, 30));
    round->EnemyTakeDamage(30, nullptr);
    ASSERT_EQ(victories, 1);
    tw.StepSeconds(0.5);
    // Half a second into the slow-down, a strike that would be fatal, another on the beaten wall
    // and a direct call to GameEnd: none may touch health, events or streak.
    round->PlayerTakeDamage(30);
    round->EnemyTakeDamage(5, nullptr);
    round->GameEnd();
    EXPECT_EQ(round->PlayerHealth(), 30);
    // Together with the 0.5 s above this makes 2.1 s, past the closing step, so a second award or
    // a second screen would have shown itself.
    tw.StepSeconds(1.6);
    EXPECT_EQ(gameEnds, 1);
    EXPECT_EQ(defeats, 0);
    EXPECT_EQ(WinComboAdjuster::WinCombo(), 1);
    EXPECT_EQ(Events(), std::vector<std::string>({"level_won"}));
    EXPECT_TRUE(hud->victoryScreen->activeSelf());
    EXPECT_FALSE(hud->defeatScreen->activeSelf());
    const int chests =
        int(std::count_if(Save().chests.begin(), Save().chests.end(), [](const auto& c) { return c.has_value(); }));
    EXPECT_EQ(chests, 1);

    // The next level takes strikes again, at full speed.
    Load(MakeLevel(0, 5, 30, 30));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // Loading lifts the ban on wall damage that the ended round had set, so 30 - 10 = 20 is taken
    // as usual.
    EXPECT_FALSE(round->IsWallDamageForbidden());
    round->PlayerTakeDamage(10);
    EXPECT_EQ(round->PlayerHealth(), 20);
}

TEST_F(RoundEnd, TheStreakFollowsTheResults) {
    struct Case {
        int before;
        bool win;
        int after;
    };
    // A result against the current streak brings it to zero instead of past it: -3 won gives 0 and
    // 2 lost gives 0. From zero a win gives 1 and a loss -1.
    for (const Case& c : {Case{-3, true, 0}, Case{0, true, 1}, Case{2, false, 0}, Case{0, false, -1}}) {
        WinComboAdjuster::SetWinCombo(c.before);
        // Loaded anew for each case, because a round that has ended ignores strikes.
        Load(MakeLevel(0, 5, 10, 10));
        if (c.win) round->EnemyTakeDamage(10, nullptr);
        else round->PlayerTakeDamage(10);
        EXPECT_EQ(WinComboAdjuster::WinCombo(), c.after) << c.before << (c.win ? " won" : " lost");
    }
}

}  // namespace
