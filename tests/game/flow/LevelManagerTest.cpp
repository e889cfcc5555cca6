/*
 * Drives the level manager in a headless world and records what it asks of other managers. A load
 * purges, changes state, loads the setting and shows the opponent search; the round is set up and
 * the attempt counted after that search, so tests step the world through Played before reading the
 * result. Continue, next and restart follow a shuffled sequence, while other calls follow the
 * plain level list. Progress is put into the save before the manager continues from it.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/Awaitables.h"
#include "engine/core/Random.h"
#include "engine/platform/AtomicFile.h"
#include "game/core/WinComboAdjuster.h"
#include "game/flow/GamestateController.h"
#include "game/flow/LevelManager.h"
#include "game/sdk/AnalyticsLog.h"
#include "game/ui/GlobalUIManager.h"
#include "tests/game/support/FlowTestSupport.h"

namespace {
using namespace gumbrawl;

// Records the load steps owned by other managers; the opponent search takes one frame.
struct RecordingHooks : LevelLoadHooks {
    std::vector<std::string> calls;
    void PurgeGameUnits() override { calls.push_back("purge"); }
    void SetGameState(GameSceneState s) override { calls.push_back(std::string("state ") + ToString(s)); }
    engine::Task<> LoadLevelSetting(const std::string& setting) override {
        calls.push_back("setting " + setting);
        co_return;
    }
    engine::Task<> ShowOpponentSearch() override {
        calls.push_back("search");
        // The load suspends here, so what follows waits for a later world step; the steps before
        // it have already run inside LoadLevel.
        co_await engine::NextFrame{};
    }
    void SetUpRound(const LevelData& level) override { calls.push_back("round " + level.id); }
    void EndRound() override { calls.push_back("end round"); }
};

class LevelManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random level orders repeat from run to run.
        engine::Random::InitState(7);
        sdk::AnalyticsLog::SetPath(dir / "analytics.jsonl");
        WinComboAdjuster::ResetForTests();
    }
    // The log path is static and the folder goes with the fixture, so it must not stay set for
    // later tests.
    void TearDown() override { sdk::AnalyticsLog::SetPath(std::nullopt); }

    // Builds the boot managers with `count` levels named L0, L1, ...
    void Build(int count) {
        w.emplace(dir);
        auto* go = engine::GameObject::Create("Levels");
        manager = go->AddComponent<LevelManager>();
        for (int i = 0; i < count; ++i) {
            auto level = std::make_shared<LevelData>();
            level->id = fmt::format("L{}", i);
            level->setting = fmt::format("setting_{}", i);
            manager->_levels.push_back(level);
        }
        manager->hooks = hooks;
    }
    // Plays the load to its end and returns the level that was set up.
    int Played() {
        w->world.Step(2);
        return manager->CurrentLevelInt();
    }

    // Declared before the world so that it is destroyed after it: the save path points into this
    // folder.
    flow_test::TempFolder dir;
    std::optional<flow_test::SaveWorld> w;
    std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>();
    LevelManager* manager = nullptr;
};

// The state machine ends the round through the level hooks, and only when the
// board game is left.
TEST_F(LevelManagerTest, LeavingTheBoardGameEndsTheRoundThroughTheHooks) {
    Build(1);
    engine::GameObject::Create("UI")->AddComponent<GlobalUIManager>();
    auto* states = engine::GameObject::Create("States")->AddComponent<GamestateController>();
    states->SetGameState(GameSceneState::MainMenu);
    states->SetGameState(GameSceneState::BoardGame);
    EXPECT_TRUE(hooks->calls.empty()) << "leaving the menu ends no round";
    states->SetGameState(GameSceneState::MainMenu);
    EXPECT_EQ(hooks->calls, (std::vector<std::string>{"end round"}));
    states->SetGameState(GameSceneState::MainMenu);
    EXPECT_EQ(hooks->calls.size(), 1u) << "the same state again changes nothing";
}

TEST_F(LevelManagerTest, LoadRunsTheStepsInOrderAndCountsTheAttempt) {
    Build(2);
    manager->LoadLevel(manager->Levels()[1]);
    // No step has run yet: the load passes through the setting without suspending and first waits
    // in the search.
    EXPECT_EQ(hooks->calls, (std::vector<std::string>{"purge", "state BoardGame", "setting setting_1", "search"}));
    EXPECT_EQ(manager->Attempts(), 0) << "the round is set up after the opponent search";
    w->world.Step(2);
    EXPECT_EQ(hooks->calls.back(), "round L1");
    EXPECT_EQ(manager->Attempts(), 1);
    EXPECT_EQ(w->saves->Save().attempts, 1);
    EXPECT_TRUE(w->saves->isShoudSave || engine::FileExists(dir / "save"));
    const auto lines = *engine::ReadWholeFile(dir / "analytics.jsonl");
    // The logged level is the list index plus one, so L1 gives 2. The match stops before the time,
    // which varies.
    EXPECT_NE(lines.find(R"({"event":"level_start","level":2,"attempts":1,"time":)"), std::string::npos) << lines;
}

TEST_F(LevelManagerTest, NewGamePlaysARandomOrderThenRedrawsStartingWithTheSavedLevel) {
    Build(4);
    w->saves->Save().lastCompletedLevel = -1;
    manager->ConinueFromSaved();
    // Copied by value, as the manager's order is replaced further down.
    const std::vector<int32_t> first = *manager->LevelSequence();
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(Played(), first[0]);
    for (size_t i = 1; i < 4; ++i) {
        manager->NextLevel();
        EXPECT_EQ(Played(), first[i]);
    }
    EXPECT_EQ(manager->attempts, 4) << "no victory in between: the count runs on";
    manager->NextLevel();  // the current level is the last entry: a new order from the saved copy (-1)
    const auto& second = *manager->LevelSequence();
    EXPECT_NE(&second, &w->saves->Save().levelSequence) << "the new order is kept in the manager only";
    EXPECT_TRUE(w->saves->Save().levelSequence.empty());
    Played();
}

TEST_F(LevelManagerTest, FirstPlayFromTheMenuAvoidsTheLevelWonLast) {
    Build(4);
    for (int run = 0; run < 20; ++run) {
        w.reset();
        Build(4);
        w->saves->Save().lastCompletedLevel = 2;
        manager->ConinueFromSaved();
        // The saved level stands in front as the one already played, and play begins with the
        // entry after it.
        EXPECT_EQ(manager->LevelSequence()->front(), 2);
        EXPECT_NE(Played(), 2);
    }
}

TEST_F(LevelManagerTest, SavedSequenceLosesBadEntriesBeforeUse) {
    Build(4);
    // With four levels the valid indices are 0 to 3, so -1 and 4 are dropped. Level 1 was
    // completed last, so play goes on with 3.
    w->saves->Save().levelSequence = {-1, 1, 4, 3};
    w->saves->Save().lastCompletedLevel = 1;
    manager->ConinueFromSaved();
    EXPECT_EQ(w->saves->Save().levelSequence, (std::vector<int32_t>{1, 3})) << "the saved list itself is cleaned";
    EXPECT_EQ(Played(), 3);
}

TEST_F(LevelManagerTest, CurrentLevelClosingTheFreshOrderStartsItOver) {
    Build(1);
    manager->ConinueFromSaved();
    EXPECT_EQ(Played(), 0);
    manager->NextLevel();
    EXPECT_EQ(Played(), 0) << "with one level that level is played again";
}

// Setting up a round adds one to the count: a saved 2 becomes 3, the restart makes it 4, and after
// the reset to 0 the next load gives 1.
TEST_F(LevelManagerTest, AttemptsAfterVictoryAndDefeat) {
    Build(3);
    w->saves->Save().attempts = 2;
    manager->ConinueFromSaved();
    Played();
    EXPECT_EQ(manager->Attempts(), 3);
    manager->RestartLevel();  // after a defeat: the next level of the sequence, counted on
    Played();
    EXPECT_EQ(manager->Attempts(), 4);
    manager->attempts = 0;  // the victory step resets both
    w->saves->Save().attempts = 0;
    manager->NextLevel();
    Played();
    EXPECT_EQ(manager->Attempts(), 1);
    EXPECT_EQ(w->saves->Save().attempts, 1);
}

// One more attempt would overflow the counter, so the count stops at the limit in both the manager
// and the save.
TEST_F(LevelManagerTest, ASavedAttemptCountAtTheInt32LimitStaysThere) {
    Build(2);
    w->saves->Save().attempts = INT32_MAX;
    manager->ConinueFromSaved();
    Played();
    EXPECT_EQ(manager->Attempts(), INT32_MAX);
    EXPECT_EQ(w->saves->Save().attempts, INT32_MAX);
}

// These calls follow the level list, not the shuffled sequence: after index 2 comes 0, after 0
// comes 1, and a level outside the list has index -1 and is followed by 0. An emptied list throws
// instead of loading.
TEST_F(LevelManagerTest, ListOrderOperations) {
    Build(3);
    manager->LoadNextLevel(manager->Levels()[2].get());
    EXPECT_EQ(Played(), 0) << "wraps round";
    manager->LoadNextLevel(manager->Levels()[0].get());
    EXPECT_EQ(Played(), 1);
    LevelData stranger;
    manager->LoadNextLevel(&stranger);
    EXPECT_EQ(Played(), 0);
    EXPECT_EQ(manager->GetLevelIndex(&stranger), -1);
    manager->ForceReloadCurrent();
    EXPECT_EQ(Played(), 0);
    manager->_levels.clear();
    EXPECT_THROW(manager->StartFirstLevel(), std::logic_error);
    EXPECT_THROW(manager->LoadNextLevel(nullptr), std::logic_error);
    EXPECT_EQ(manager->CurrentLevelInt(), -1);
}

TEST_F(LevelManagerTest, GeneratedSequencesArePermutationsWithPlaceFirstInFront) {
    Build(5);
    std::array<int, 5> firstCounts{};
    for (int n = 0; n < 2000; ++n) {
        // Odd n ask for level 3 in front and even n pass -1 for no fixed front. That leaves 1000
        // free draws, 200 per level if spread evenly, against a bound of 60.
        auto seq = manager->GenerateLevelSequence(n % 2 ? 3 : -1);
        if (n % 2) EXPECT_EQ(seq.front(), 3);
        else ++firstCounts[static_cast<size_t>(seq.front())];
        // Sorted after the front was read, since sorting loses the order; a permutation then
        // equals 0 to 4.
        std::sort(seq.begin(), seq.end());
        ASSERT_EQ(seq, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    }
    // Ties keep index order, so low indices lead a little more often; none is starved.
    for (int c : firstCounts) EXPECT_GT(c, 60);
}

TEST_F(LevelManagerTest, WinComboStreaks) {
    Build(1);
    struct Case {
        int from;
        bool win;
        int to;
    };
    // A win raises a streak at or above zero and a loss lowers one at or below it. A result
    // against the streak takes it to 0 first: -3 with a win gives 0, not 1 or -2.
    for (const Case& c : {Case{-3, true, 0}, Case{0, true, 1}, Case{4, true, 5}, Case{2, false, 0}, Case{0, false, -1},
                          Case{-2, false, -3}}) {
        w->saves->Save().winCombo = c.from;
        // Cleared for each case, so the flag seen below was set by this write.
        w->saves->isShoudSave = false;
        c.win ? WinComboAdjuster::IncreaseCombo() : WinComboAdjuster::DecreaseCombo();
        EXPECT_EQ(WinComboAdjuster::WinCombo(), c.to);
        EXPECT_EQ(WinComboAdjuster::LevelAdjustment(), c.to) << "recomputed on every write";
        EXPECT_TRUE(w->saves->isShoudSave);
    }
    WinComboAdjuster::ConversionFunc = [](int streak) { return streak / 2; };
    WinComboAdjuster::SetWinCombo(5);
    EXPECT_EQ(WinComboAdjuster::LevelAdjustment(), 2);
    // ConversionFunc is static, so the identity is put back for tests that run later.
    WinComboAdjuster::ConversionFunc = [](int streak) { return streak; };
}

}  // namespace
