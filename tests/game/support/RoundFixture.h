/*
 * Gives round tests a fixture in which a test need only call Load and then step the world. SetUp
 * creates the managers, the round controller, the UI and the setting in one build, links
 * controller and HUD to each other, and starts recording money changes. Load makes a level current
 * and passes it to the round. The other helpers read results back from the HUD, the lanes, the
 * save, the haptics recorder and the analytics file. TearDown resets the time scale and the log
 * path, which belong to no single test's world.
 */
#pragma once
// A round on a real level setting for the round controller's tests: the save
// and catalogue in a temporary folder, the round controller with a small real
// HUD (buy button, money, income bar, health bars), the level manager, the
// UI manager, sound and haptics, the camera controller, the board managers
// and the "setting_meadow" scene with its board, lanes, walls and cameras.
// Analytics go to a file in the same folder.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameEntry.h"
#include "game/content/BoardContent.h"
#include "game/content/BootScene.h"
#include "game/content/LevelSettingScene.h"
#include "game/content/SettingLayout.h"
#include "game/content/SoundContent.h"
#include "game/core/MetaResourcesController.h"
#include "game/core/WinComboAdjuster.h"
#include "game/flow/LevelManager.h"
#include "game/round/BoardController.h"
#include "game/round/CameraController.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/round/board/UnitGenerator.h"
#include "game/round/lanes/Lane.h"
#include "game/round/lanes/UnitBattler.h"
#include "game/sdk/AnalyticsLog.h"
#include "game/ui/GlobalUIManager.h"
#include "tests/game/support/FlowTestSupport.h"

namespace round_test {

using namespace gumbrawl;
using engine::GameObject;
using engine::Transform;

// The defaults give no starting money, an income of 5 and 100 health on both sides. Fields not set
// here keep the defaults of LevelData.
inline std::shared_ptr<LevelData> MakeLevel(int startingMoney = 0, int passiveIncome = 5, int playerHealth = 100,
                                            int enemyHealth = 100) {
    auto level = std::make_shared<LevelData>();
    level->id = "test_level";
    level->startingMoney = startingMoney;
    level->passiveIncome = passiveIncome;
    level->playerMaxHealth = playerHealth;
    level->enemyMaxHealth = enemyHealth;
    // Names the same setting that SetUp builds; keep the two in step.
    level->setting = "setting_meadow";
    return level;
}

class RoundScene : public ::testing::Test {
protected:
    // Declared before `w`, which is built from it. Members are destroyed in reverse order, so the
    // folder also outlasts the save world.
    flow_test::TempFolder dir;
    flow_test::SaveWorld w{dir};
    testing_support::TestWorld& tw = w.world;
    GameWithBoardController* round = nullptr;
    GameWithBoardUI* hud = nullptr;
    LevelManager* levels = nullptr;
    BoardController* board = nullptr;
    // Grows from the end of the build onwards and is not emptied by Load. A test that counts
    // changes from a later moment has to clear it there.
    std::vector<int> moneyDeltas;

    void SetUp() override {
        RegisterGame();
        // Set before any object is created, so that an event logged during the build or the first
        // step also lands in this test's file.
        sdk::AnalyticsLog::SetPath(dir / "analytics.jsonl");
        // This state belongs to the class and not to the world, so it would otherwise carry over
        // from the test that ran before.
        WinComboAdjuster::ResetForTests();
        tw.world().BeginBuild();
        auto* managers = GameObject::Create("Managers");
        Transform* root = managers->transform();
        GameObject::Create("Meta", root)->AddComponent<MetaResourcesController>();
        levels = BuildLevelManager(root);
        GameObject::Create("Cameras", root)->AddComponent<CameraController>();
        BuildSoundAndHaptics(root);
        round = BuildRoundController(root, flow_test::ShippedData(), flow_test::TestMaterials());
        auto* uiGo = GameObject::Create("UI");
        uiGo->AddComponent<GlobalUIManager>();
        auto* boardUI = GameObject::Create<engine::RectTransform>("BoardUI", uiGo->transform());
        hud = BuildHud(boardUI->transform());
        // The link is needed in both directions, and both halves are set before the build ends.
        round->SetHud(hud);
        hud->controller = round;
        BuildBoardManagers(root, boardUI);
        board = BuildLevelSetting("setting_meadow");
        tw.world().EndBuild();
        // Added after EndBuild, so changes raised during the build are not recorded, while those
        // of the first step below are.
        round->OnMoneyChangedDelta.Add([this](int d) { moneyDeltas.push_back(d); });
        tw.Step();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        // Runs while `dir` still exists, because members are destroyed only after TearDown. Left
        // set, the path would point the next test at this test's folder.
        sdk::AnalyticsLog::SetPath(std::nullopt);
    }

    // A HUD with the widgets the controller drives (no money-gain label).
    static GameWithBoardUI* BuildHud(Transform* parent) {
        auto* go = GameObject::Create<engine::RectTransform>("Hud", parent);
        auto* ui = go->AddComponent<GameWithBoardUI>();
        // Makes only an empty rectangle under the HUD; the callers add the text, button or other
        // component themselves.
        auto text = [&](const char* name) {
            auto* t = GameObject::Create<engine::RectTransform>(name, go->transform());
            return t;
        };
        GameObject* buy = text("Buy");
        auto* button = buy->AddComponent<ButtonTextInside>();
        button->_button = buy->AddComponent<engine::Button>();
        button->_text = buy->AddComponent<engine::Text>();
        ui->buyButton = button;
        // The wrapper and its text sit on one object, and the private-style `_text` link is made
        // by hand.
        auto field = [&](const char* name) {
            GameObject* g = text(name);
            auto* f = g->AddComponent<UITextInside>();
            f->_text = g->AddComponent<engine::Text>();
            return f;
        };
        ui->moneyField = field("Money");
        ui->incomeField = field("Income");
        // The label sits on the bar itself and the fill image on a child, so each graphic has its
        // own object.
        auto bar = [&](const char* name) {
            GameObject* g = text(name);
            auto* f = g->AddComponent<FillableTextInside>();
            f->_text = g->AddComponent<engine::Text>();
            auto* fillGo = GameObject::Create<engine::RectTransform>("Fill", g->transform());
            f->_fill = fillGo->AddComponent<engine::Image>();
            return f;
        };
        ui->incomeProgress = bar("IncomeProgress");
        ui->playerHealth = bar("PlayerHealth");
        ui->enemyHealth = bar("EnemyHealth");
        auto screen = [&](const char* name) {
            GameObject* g = GameObject::Create<engine::RectTransform>(name, go->transform());
            // Starts switched off, so a test that finds the screen active knows it was shown
            // later.
            g->SetActive(false);
            return g;
        };
        ui->victoryScreen = screen("Victory");
        ui->defeatScreen = screen("Defeat");
        return ui;
    }

    // Sets `level` up as the level manager's current level and loads the round.
    std::shared_ptr<LevelData> Load(std::shared_ptr<LevelData> level) {
        // The list and the current level are both set before LoadLevel, so code that asks the
        // level manager during loading already finds this level. It is the only one in the list,
        // and it must not be null.
        levels->_levels = {level};
        levels->_currentLevel = level;
        round->LoadLevel(*level);
        return level;
    }

    bool BuyInteractable() const { return hud->buyButton->Button()->interactable(); }
    std::string Label(const UITextInside* f) const { return f->Text()->text; }
    size_t Haptics(engine::HapticKind kind) { return tw.world().Service<engine::Haptics>().recorder().Count(kind); }
    SaveGame& Save() { return MetaResourcesController::Save(); }

    // Enemy units standing on all three lanes.
    size_t EnemiesOnLanes() const {
        size_t n = 0;
        for (const auto& lane : board->lanes)
            for (const auto& u : lane->CurrentUnits())
                if (u && u->Allegiance() == AllegianceType::ENEMY) ++n;
        return n;
    }
    // A snapshot in lane order. The plain pointers hold only until a unit is destroyed, so call
    // this again after stepping the world.
    std::vector<UnitBattler*> Enemies() const {
        std::vector<UnitBattler*> out;
        for (const auto& lane : board->lanes)
            for (const auto& u : lane->CurrentUnits())
                if (u && u->Allegiance() == AllegianceType::ENEMY) out.push_back(u.Get());
        return out;
    }

    // The analytics file's events in order.
    std::vector<nlohmann::json> AnalyticsLines() const {
        // Reads the file anew on each call and so returns what has been written up to then. A file
        // that cannot be opened gives an empty list, and a malformed line makes parse throw, which
        // fails the test.
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

}  // namespace round_test
