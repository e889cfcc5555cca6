// The menu, the settings, a chest opening, the details screen and the victory in every
// language and the pseudo-language, as a phone-sized off-screen window draws
// them: the translated labels are drawn in their boxes. Set GUMBRAWL_SHOT_DIR
// to keep the PNGs (named after the screen and the language).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OffscreenWindow.h"
#include "ScreenshotImage.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/GameEntry.h"
#include "game/core/BlorbCollectionController.h"
#include "game/core/MetaResourcesController.h"
#include "game/core/SaveController.h"
#include "game/core/Texts.h"
#include "game/flow/LevelManager.h"
#include "game/meta/ChestOpenScreen.h"
#include "game/meta/ChestSlot.h"
#include "game/meta/ChestsController.h"
#include "game/meta/DetailsScreenController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/SettingsScreen.h"
#include "game/round/GameWithBoardController.h"
#include "game/round/GameWithBoardUI.h"
#include "game/ui/GlobalUIManager.h"
#include "tests/game/support/BootToMainMenu.h"
#include "tests/game/support/FlowTestSupport.h"

using namespace engine;
using namespace gumbrawl;
using testing_support::RectOf;
using testing_support::Rgb;
using testing_support::ScreenshotImage;

namespace {

// A pixel counts only when each channel is above 225, so near-white glyph cores pass while blended
// glyph edges and tinted backgrounds do not: (230, 230, 200) fails on blue alone.
bool LabelLight(Rgb c) { return c.r > 225 && c.g > 225 && c.b > 225; }
// Sums the channels, so one may be high if the others are low: the limit is 240, which (80, 80,
// 80) just misses and (200, 20, 10) passes with 230.
bool LabelDark(Rgb c) { return c.r + c.g + c.b < 3 * 80; }

// Chooses the language before the boot scene is built, as the game does.
struct LanguageChosen {
    // The language is picked last, after the reset and the registration, and before any scene
    // exists, because labels built earlier would hold another language's text.
    explicit LanguageChosen(Language language) {
        texts::Reset();
        RegisterGame();
        texts::Use(language);
    }
    ~LanguageChosen() { texts::Reset(); }
};

struct Shown {
    Language language;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Shown; a failure then names the language code instead of dumping raw bytes.
void PrintTo(const Shown& s, std::ostream* os) { *os << LanguageCode(s.language); }

class LanguageShots : public ::testing::TestWithParam<Shown> {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body does not run, but TearDown still does,
        // so TearDown must not rely on the boot having happened.
        if (!window) GTEST_SKIP() << "no GL context here: " << window.error;
        flow_test::BootToMainMenu(*window.window, world, folder);
    }
    // The path is static and would outlast this fixture and its folder, so it is cleared here,
    // before the members are destroyed.
    void TearDown() override { SaveController::_strSavepath.clear(); }
    void Step(int frames = 1) { testing_support::StepWindow(*window.window, world, frames); }
    std::unique_ptr<ScreenshotImage> Take(const std::string& screen) {
        return testing_support::TakeScreenshot(*window.window, world, folder.path(),
                                               screen + "-" + LanguageCode(GetParam().language));
    }
    // Light glyphs drawn inside a label's box.
    static int LightIn(const ScreenshotImage& shot, const Text* label) { return shot.Count(RectOf(label), LabelLight); }

    // Must stay the first member: members are built in this order and destroyed in reverse, so the
    // language is set before the window and world exist and reset after they are gone. GetParam
    // already works here, as the parameter is set before the fixture is constructed.
    LanguageChosen language{GetParam().language};
    testing_support::OffscreenWindow window{540, 960};
    testing_support::TempFolder folder;
    World world;
};

TEST_P(LanguageShots, TheMenuAChestTheDetailsAndTheVictoryDrawTheirLabels) {
    MainMenuScreen* menu = MainMenuScreen::Instance();
    ChestsController* chests = ChestsController::Instance();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(chests, nullptr);
    // One chest unlocking (a timer and a price), one locked (its minutes).
    MetaResourcesController::Save().AddChest(*BlorbCollectionController::DefaultChest());
    MetaResourcesController::Save().AddChest(*BlorbCollectionController::DefaultChest());
    chests->gameObject()->SetActive(false);  // the slots are rebuilt from the save as the menu comes back
    chests->gameObject()->SetActive(true);
    // One frame after the toggle, so that Slot(0) below is read from the rebuilt slots.
    Step();
    chests->AskOpenChest(chests->Slot(0));
    Step(40);
    auto shot = Take("menu");
    const Text* play = world.FindFirstObjectOfType<MainMenuScreen>()
                           ->transform()
                           ->Find("Play/Label")
                           ->gameObject()
                           ->GetComponent<Text>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->text, Tr("PLAY"));
    // The text check alone would pass for a label that is hidden or covered; counting light pixels
    // in its box shows that it reaches the screen.
    EXPECT_GT(LightIn(*shot, play), 300) << "PLAY drawn in its button";
    const Text* minutes = chests->Slot(1)->closedForText.Get();
    ASSERT_NE(minutes, nullptr);
    // Rests on the default chest taking 15 minutes; if that time changes, this count has to
    // follow.
    EXPECT_EQ(minutes->text, TrCount("{0} MIN", 15));
    EXPECT_GT(LightIn(*shot, minutes), 80) << "the locked chest's minutes";

    GlobalUIManager::Instance()->ShowSettingsScreen(true, false);
    Step(2);
    shot = Take("settings");
    const auto* settings = GlobalUIManager::Instance()->settingsScreenMenu->GetComponent<SettingsScreen>();
    // Searches rather than compares, since the row may hold more than the language's own name.
    EXPECT_NE(settings->languageTextContainer->text.find(LanguageNativeName(GetParam().language)), std::string::npos);
    EXPECT_GT(LightIn(*shot, settings->languageTextContainer.Get()), 300) << "the language row";
    // Each screen is dismissed before the next one opens, so that it does not lie over the next
    // shot.
    GlobalUIManager::Instance()->ShowSettingsScreen(false, false);
    Step(2);

    chests->openScreen->OpenChest(*BlorbCollectionController::DefaultChest());
    // The wait follows the screen's own duration at 60 frames a second, plus 20 spare frames: a
    // transition of 0.5 s gives 30 + 20 = 50.
    Step(int(chests->openScreen->transitionDuration * 60.0f) + 20);
    shot = Take("chest-opening");
    const Transform* caption = chests->openScreen->transform()->Find("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_GT(LightIn(*shot, caption->gameObject()->GetComponent<Text>()), 200) << "the collect caption";
    chests->openScreen->Click();
    Step(2);

    menu->ShowDetails(UnitClass::Swords, 2);
    Step(40);
    shot = Take("details");
    const DetailsScreenController* details = menu->detailsScreen.Get();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->_unitNameText->text, Tr("Swordsman"));
    // This name is dark lettering, so dark pixels are counted here, unlike the light labels above.
    EXPECT_GT(shot->Count(RectOf(details->_unitNameText.Get()), LabelDark), 300) << "the unit's name";
    menu->HideCollectionDetails();
    Step(2);

    // The first lambda starts the load and the second advances a frame while the helper waits; the
    // round's UI used below needs the load to have succeeded.
    ASSERT_TRUE(flow_test::LevelLoadsAfter([] { LevelManager::Instance()->ConinueFromSaved(); }, [&] { Step(); }));
    Step(60);
    GameWithBoardUI::Instance()->ShowVictory(true);
    Step(90);
    shot = Take("victory");
    const Transform* title = GameWithBoardUI::Instance()->victoryScreen->transform()->Find("Card/Banner/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(shot->Count(RectOf(title->gameObject()->GetComponent<Text>()), LabelDark), 300) << Tr("VICTORY!");
    // Checked last, so that a missing text reported by any of the screens above fails the test.
    EXPECT_TRUE(texts::ReportedMissing().empty());
}

// A language is only covered once it is listed here.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageShots,
                         ::testing::Values(Shown{Language::English}, Shown{Language::Spanish}, Shown{Language::German},
                                           Shown{Language::Russian}, Shown{Language::Pseudo}),
                         [](const ::testing::TestParamInfo<Shown>& info) {
                             // The code becomes part of the test's name, so it must be unique and
                             // hold only letters, digits or underscores.
                             return std::string(LanguageCode(info.param.language));
                         });

}  // namespace
