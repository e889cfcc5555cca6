// Esc in the real boot scene: it closes the panel on top, one per press,
// opens the settings when nothing is open, and is ignored while the
// opponent-search screen covers the level.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "MenuTestWorld.h"
#include "engine/core/World.h"
#include "game/flow/BlorbCollectionController.h"
#include "game/flow/SingletonLevelLoadHooks.h"
#include "game/meta/ChestOpenScreen.h"
#include "game/meta/ChestsController.h"
#include "game/ui/IOScreen.h"
#include "game/ui/PlayerProfileCustomisation.h"
#include "game/ui/UIHideable.h"

using namespace engine;
using namespace gumbrawl;

namespace {

bool Shown(const GameObject* go) { return go && go->activeInHierarchy(); }
bool Shown(const Component* c) { return c && Shown(c->gameObject()); }

struct BackKeyWorld : menu_test::MenuWorld {
    void PressEsc() {
        tw.world().input().back = true;
        tw.Step();
    }
    static GameObject* menuSettings() { return ui()->settingsScreenMenu.Get(); }
    static GameObject* boardSettings() { return ui()->settingsScreenBoard.Get(); }
};

struct MenuEsc : ::testing::Test, BackKeyWorld {
    void SetUp() override { ASSERT_TRUE(ready && lineupShown); }
};

TEST_F(MenuEsc, WithNothingOpenItOpensTheSettingsAndAgainClosesThem) {
    ASSERT_FALSE(Shown(menuSettings()));
    PressEsc();
    EXPECT_TRUE(Shown(menuSettings()));
    EXPECT_FALSE(Shown(boardSettings())) << "the menu's own settings screen";
    PressEsc();
    EXPECT_FALSE(Shown(menuSettings()));
    tw.Step(5);
    EXPECT_FALSE(Shown(menuSettings())) << "one press, one change";
}

// A main-menu panel: how to open it and what shows it is open.
struct PanelCase {
    const char* name;
    std::function<void(BackKeyWorld&)> open;
    std::function<const Component*()> panel;
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

struct MenuPanelEsc : ::testing::TestWithParam<PanelCase>, BackKeyWorld {
    void SetUp() override { ASSERT_TRUE(ready && lineupShown); }
};

TEST_P(MenuPanelEsc, ClosesThePanelAndOpensNothingElse) {
    GetParam().open(*this);
    tw.Step(3);
    ASSERT_TRUE(Shown(GetParam().panel())) << "opened";
    PressEsc();
    tw.Step(3);
    EXPECT_FALSE(Shown(GetParam().panel()));
    EXPECT_FALSE(Shown(menuSettings()));
}

const PanelCase kPanels[] = {
    {"Profile", [](BackKeyWorld&) { BackKeyWorld::screen()->profileCustomisation->gameObject()->SetActive(true); },
     [] { return static_cast<const Component*>(BackKeyWorld::screen()->profileCustomisation.Get()); }},
    {"Collection", [](BackKeyWorld&) { BackKeyWorld::screen()->ClickCollection(); },
     [] { return static_cast<const Component*>(BackKeyWorld::collection()); }},
    {"ChestOpening",
     [](BackKeyWorld& w) {
         ChestsController::Instance()->openScreen->OpenChest(*BlorbCollectionController::DefaultChest());
         w.tw.StepSeconds(ChestsController::Instance()->openScreen->transitionDuration + 0.1);  // revealed: Esc closes
     },
     [] { return static_cast<const Component*>(ChestsController::Instance()->openScreen.Get()); }},
};
INSTANTIATE_TEST_SUITE_P(BackKey, MenuPanelEsc, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuEsc, FromTheDetailsItStepsBackToTheCollection) {
    TapUnit(2);  // the collection, then a card's details
    tw.Step(3);
    ASSERT_FALSE(collection()->currentCards.empty());
    Click(collection()->currentCards.front().Get());
    tw.Step(3);
    ASSERT_TRUE(Shown(details()));
    PressEsc();
    tw.Step(3);
    EXPECT_FALSE(Shown(details()));
    EXPECT_TRUE(Shown(collection())) << "back where the details came from";
    PressEsc();
    tw.Step(3);
    EXPECT_TRUE(screen()->IsClear());
    EXPECT_FALSE(Shown(menuSettings()));
}

struct RoundEsc : ::testing::Test, BackKeyWorld {
    void SetUp() override {
        ASSERT_TRUE(ready);
        EnterBoardGame();
        search = World::Current().FindFirstObjectOfType<IOScreen>();
        ASSERT_NE(search, nullptr);
    }
    IOScreen* search = nullptr;
};

TEST_F(RoundEsc, OpensTheRoundSettingsButNotWhileTheOpponentSearchCoversTheLevel) {
    search->delayShown = 1.0f;
    Task<> show = SingletonLevelLoadHooks().ShowOpponentSearch();
    tw.Step(5);
    PressEsc();
    EXPECT_FALSE(Shown(boardSettings())) << "nothing opens over the search";
    ASSERT_TRUE(tw.StepUntil([&] { return show.IsCompleted(); }, 600));
    PressEsc();
    EXPECT_TRUE(Shown(boardSettings()));
    EXPECT_FALSE(Shown(menuSettings()));
    PressEsc();
    EXPECT_FALSE(Shown(boardSettings()));
}

}  // namespace
