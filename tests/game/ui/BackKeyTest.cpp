// The back key (Esc) in the real boot scene: it opens the settings where a
// settings button is, closes them again, and closes the topmost open panel
// first; with the interface hidden it does nothing.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/meta/ChestOpenScreen.h"
#include "game/meta/ChestsController.h"
#include "game/meta/CollectionScreenController.h"
#include "game/meta/DetailsScreenController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/PlayerProfileCustomisation.h"
#include "game/ui/BackClosable.h"
#include "tests/game/support/HudTestWorld.h"

using namespace gumbrawl;

namespace {

// Drives the key through the world's input and looks at which objects are active afterwards. A
// failed assertion in SetUp keeps the test body from running, so no test works on a scene that did
// not come up.
struct BackKey : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(w.ready); }
    void PressBack() {
        // The press is seen in the one frame stepped here; tests count on one call changing one
        // thing.
        w.tw.world().input().back = true;
        w.tw.Step();
    }
    // Looks at the whole parent chain, so it is also false when a parent of the settings screen is
    // off.
    static bool MenuSettingsOpen() { return hud_test::HudWorld::ui()->settingsScreenMenu->activeInHierarchy(); }
    // A panel on its own canvas that Esc may close.
    engine::GameObject* Panel(const std::string& name, int sortOrder) {
        // `close` is left unset, so a panel made here is expected to be simply switched off unless
        // the test adds a handler.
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
    // A frame without a press: if the last one still counted, the settings would open again here.
    w.tw.Step();
    EXPECT_FALSE(MenuSettingsOpen()) << "one press, one change";
}

TEST_F(BackKey, ClosesTheTopmostPanelFirstAndTheSettingsBelowLast) {
    hud_test::HudWorld::ui()->ShowSettingsScreen(true, true);
    // Read from the settings' own canvas so the test follows its value. With an order of 50, for
    // example, the panels get 60 and 40, and three presses must close 60, 50 and 40 in turn.
    const int settingsOrder =
        hud_test::HudWorld::ui()->settingsScreenMenu->GetComponentInParent<engine::Canvas>()->sortOrder;
    engine::GameObject* above = Panel("Above", settingsOrder + 10);
    engine::GameObject* below = Panel("Below", settingsOrder - 10);
    bool closedByHandler = false;
    // This panel must be closed through its handler, while `above` has none, so both ways of
    // closing are covered.
    below->GetComponent<BackClosable>()->close = [&] {
        closedByHandler = true;
        below->SetActive(false);
    };

    PressBack();
    EXPECT_FALSE(above->activeSelf());
    EXPECT_TRUE(MenuSettingsOpen());
    PressBack();
    EXPECT_FALSE(MenuSettingsOpen());
    // Still open after two presses, which shows that a press closes one panel and does not reach
    // the next.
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

// The menu's own pages: each Esc closes the topmost one (the details over the
// collection, the profile over the buttons) and never opens the settings
// while a page is still open.
struct BackKeyOnMenuPages : BackKey {
    static MainMenuScreen* screen() { return MainMenuScreen::Instance(); }
    // A null component counts as not shown, so the tests first assert that a page exists or is
    // shown before they expect it to be gone.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
};

TEST_F(BackKeyOnMenuPages, ClosesTheDetailsThenTheCollectionWithoutOpeningTheSettings) {
    screen()->ClickCollection();
    w.tw.Step();
    ASSERT_TRUE(Shown(screen()->collectionScreen.Get()));
    screen()->ShowDetails(UnitClass::Swords, -1);
    w.tw.Step();
    ASSERT_TRUE(Shown(screen()->detailsScreen.Get()));

    PressBack();
    EXPECT_FALSE(Shown(screen()->detailsScreen.Get()));
    EXPECT_TRUE(Shown(screen()->collectionScreen.Get())) << "the details go back to the collection";
    EXPECT_FALSE(MenuSettingsOpen());
    PressBack();
    EXPECT_FALSE(Shown(screen()->collectionScreen.Get()));
    EXPECT_FALSE(MenuSettingsOpen());
    // The key still works at this point, so the settings stayed shut earlier because of the open
    // pages.
    PressBack();
    EXPECT_TRUE(MenuSettingsOpen()) << "with every page closed, Esc opens the settings";
}

TEST_F(BackKeyOnMenuPages, ClosesTheProfile) {
    PlayerProfileCustomisation* profile = screen()->profileCustomisation.Get();
    ASSERT_NE(profile, nullptr);
    // Switched on directly and not through a menu button, so only the closing is under test.
    profile->gameObject()->SetActive(true);
    PressBack();
    EXPECT_FALSE(Shown(profile));
    EXPECT_FALSE(MenuSettingsOpen());
}

TEST_F(BackKeyOnMenuPages, ClosesTheChestOpeningAsATapDoes) {
    ChestsController* chests = ChestsController::Instance();
    ASSERT_NE(chests, nullptr);
    ChestOpenScreen* opening = chests->openScreen.Get();
    ASSERT_NE(opening, nullptr);
    // The screen is only made active, and the test starts no chest opening itself, so closing has
    // to work in that state too.
    opening->gameObject()->SetActive(true);
    w.tw.Step();
    PressBack();
    EXPECT_FALSE(Shown(opening));
    EXPECT_FALSE(MenuSettingsOpen()) << "no settings over the chest";
}

}  // namespace
