// The back key (Esc) in the real boot scene: it opens the settings where a
// settings button is, closes them again, and closes the topmost open panel
// first; with the interface hidden it does nothing.
#include <gtest/gtest.h>

#include "../round/HudTestWorld.h"
#include "engine/ui/Canvas.h"
#include "game/ui/BackClosable.h"

using namespace gumbrawl;

namespace {

struct BackKey : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(w.ready); }
    void PressBack() {
        w.tw.world().input().back = true;
        w.tw.Step();
    }
    static bool MenuSettingsOpen() { return hud_test::HudWorld::ui()->settingsScreenMenu->activeInHierarchy(); }
    // A panel on its own canvas that Esc may close.
    engine::GameObject* Panel(const std::string& name, int sortOrder) {
        w.tw.world().BeginBuild();
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
        go->AddComponent<BackClosable>();
        w.tw.world().EndBuild();
        return go;
    }
    hud_test::HudWorld w;
};

TEST_F(BackKey, OpensTheSettingsInTheMenuAndClosesThemAgain) {
    ASSERT_FALSE(MenuSettingsOpen());
    PressBack();
    EXPECT_TRUE(MenuSettingsOpen());
    PressBack();
    EXPECT_FALSE(MenuSettingsOpen());
    w.tw.Step();
    EXPECT_FALSE(MenuSettingsOpen()) << "one press, one change";
}

TEST_F(BackKey, ClosesTheTopmostPanelFirstAndTheSettingsBelowLast) {
    hud_test::HudWorld::ui()->ShowSettingsScreen(true, true);
    const int settingsOrder =
        hud_test::HudWorld::ui()->settingsScreenMenu->GetComponentInParent<engine::Canvas>()->sortOrder;
    engine::GameObject* above = Panel("Above", settingsOrder + 10);
    engine::GameObject* below = Panel("Below", settingsOrder - 10);
    bool closedByHandler = false;
    below->GetComponent<BackClosable>()->close = [&] {
        closedByHandler = true;
        below->SetActive(false);
    };

    PressBack();
    EXPECT_FALSE(above->activeSelf());
    EXPECT_TRUE(MenuSettingsOpen());
    PressBack();
    EXPECT_FALSE(MenuSettingsOpen());
    EXPECT_TRUE(below->activeSelf());
    PressBack();
    EXPECT_TRUE(closedByHandler);
    EXPECT_FALSE(MenuSettingsOpen()) << "a closing panel does not open the settings";
}

TEST_F(BackKey, DoesNothingWhileTheInterfaceIsHidden) {
    hud_test::HudWorld::ui()->HideAllUI(true);
    PressBack();
    EXPECT_FALSE(MenuSettingsOpen());
}

}  // namespace
