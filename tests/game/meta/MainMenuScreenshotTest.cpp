// The main menu, the collection and the unit details as a phone-sized
// off-screen window draws them: each shot must show its widgets where they
// stand, in their colours. Set GUMBRAWL_SHOT_DIR to keep the PNGs.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

#include "OffscreenWindow.h"
#include "ScreenshotImage.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/GameEntry.h"
#include "game/content/BootScene.h"
#include "game/content/MenuUi.h"
#include "game/core/SaveController.h"
#include "game/flow/GamestateController.h"
#include "game/meta/CollectionScreenController.h"
#include "game/meta/DetailsScreenController.h"
#include "game/meta/MainMenuController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/MainMenuUnitSlot.h"
#include "game/meta/UnitCardVisual.h"
#include "game/meta/UnitClassColors.h"
#include "game/meta/UnitMenu.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/Toast.h"
#include "tests/game/support/BootToMainMenu.h"
#include "tests/game/support/FlowTestSupport.h"

using namespace engine;
using namespace gumbrawl;
using testing_support::Gold;
using testing_support::Greenish;
using testing_support::RectOf;
using testing_support::Rgb;
using testing_support::ScreenshotImage;
using testing_support::White;

namespace {

// Takes shots of the menu's screens and judges each widget by the pixels inside its own rectangle.
// The colour tests compare channels loosely, so shading and blended edges still pass. A test
// brings the wanted page up, steps it where needed, calls Take, gets a region from RectOf or
// UnitBox and passes it to Share or Count with a colour test. Share suits filled shapes, whose
// coverage hardly depends on their size; Count suits lettering, which covers little of its
// rectangle.
bool Bluish(Rgb c) { return c.b > 170 && c.b > c.r + 60 && c.b > c.g + 20; }
bool Yellowish(Rgb c) { return c.r > 170 && c.g > 150 && c.b < 110; }
bool Pinkish(Rgb c) { return c.r > 190 && c.b > 110 && c.g < c.r - 60; }
// Red must stand clear of green: (150, 80, 200) passes here and fails Bluish, whose blue has to
// exceed red by more than 60.
bool Purplish(Rgb c) { return c.b > 150 && c.r > 100 && c.g < c.r - 30 && c.g < c.b - 60; }
// This tests the sum of the channels, so a strong colour can count as dark: (200, 20, 10) adds up
// to 230, under the limit of 240.
bool Dark(Rgb c) { return c.r + c.g + c.b < 3 * 80; }
// The neutral skin of a portrait or a preview model under its class's tint:
// the tint's hue at a model's shading, darker than the light backdrop.
auto TintedModel(UnitClass unitClass) {
    // The tint's scale does not matter, since it is divided by its own peak below, but at least
    // one channel must be above zero.
    const glm::vec3 tint = glm::vec3(UnitClassTint(unitClass)) / 1.0f;
    // The backdrop is brought to the 0 to 255 range because it is subtracted from raw pixel
    // values.
    const glm::vec3 back = glm::vec3(UnitClassBackdrop(unitClass)) * 255.0f;
    return [tint, back](Rgb c) {
        const glm::vec3 px(c.r, c.g, c.b);
        const float peak = std::max({px.x, px.y, px.z});
        // Near-black pixels have no dependable hue, and a peak of zero could not be divided by;
        // pixels close to the backdrop are not part of the model.
        if (peak < 60.0f || glm::length(px - back) < 40.0f) return false;
        // Dividing by the peak takes the shading out: (240, 120, 60) and its shadow (120, 60, 30)
        // both become (1, 0.5, 0.25).
        const glm::vec3 hue = px / peak, want = tint / std::max({tint.x, tint.y, tint.z});
        return glm::all(glm::lessThan(glm::abs(hue - want), glm::vec3(0.18f)));
    };
}

// The share (0..1) of a rectangle's pixels that pass.
template <class F> float Share(const ScreenshotImage& shot, const UiRect& r, F pass) {
    // Edges are cut to whole pixels first, so a span from 10.7 to 20.2 counts as 10 columns. The
    // lower bound of one keeps an empty rectangle from dividing by zero.
    const float area = std::max(1.0f, float(int(r.max.x) - int(r.min.x)) * float(int(r.max.y) - int(r.min.y)));
    return float(shot.Count(r, pass)) / area;
}

class MenuShots : public flow_test::MenuWindowSuite {
protected:
    // The absolute pixel counts in these tests belong to this window size; at another size they
    // would need new limits, while the shares would hold roughly.
    MenuShots() : MenuWindowSuite(540, 960, 30) {}
    // Hides the base class's Take to check the width as well; a test must still ask ok() before it
    // reads pixels.
    std::unique_ptr<ScreenshotImage> Take(const std::string& name) {
        auto shot = MenuWindowSuite::Take(name);
        EXPECT_EQ(shot->w, 540);
        return shot;
    }
    // A box around a platform unit's body on the screen.
    static UiRect UnitBox(int slot) {
        // The slot must hold a unit, because the pointer is used unchecked.
        UnitMenu* unit = MainMenuController::Instance()->unitSlots[size_t(slot)]->CurrentModel();
        const glm::vec3 at = unit->transform()->position();
        // The point lies 0.45 units above the unit's root, so the box of 36 by 36 pixels is
        // centred on the body and not on the feet.
        const glm::vec3 s = Camera::main()->WorldToScreenPoint(at + glm::vec3(0.0f, 0.45f, 0.0f));
        return {{s.x - 18.0f, s.y - 18.0f}, {s.x + 18.0f, s.y + 18.0f}};
    }
};

TEST_F(MenuShots, TheLineupStandsInItsSlotColoursUnderTheGoldAndTheButtons) {
    auto shot = Take("main-menu");
    ASSERT_TRUE(shot->ok());
    using ColourTest = bool (*)(Rgb);
    // The index is the slot number, so the order of the tests is the order of the platforms.
    const ColourTest slotColour[] = {Bluish, Purplish, Greenish, Yellowish, Pinkish};
    // A quarter of the box is enough, since other parts of the unit and the scene behind it may
    // fill the rest.
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_GT(Share(*shot, UnitBox(slot), slotColour[slot]), 0.25f) << "slot " << slot << "'s unit in its colour";

    MainMenuScreen* screen = MainMenuScreen::Instance();
    const UiRect gold = RectOf(screen->_moneyText.Get());
    EXPECT_GT(shot->Count(gold, White), 60) << "the gold amount";
    // The coin is found as a sibling of the amount, through their common parent.
    const UiRect coin = RectOf(screen->_moneyText->transform()->parent()->Find("Picture")->gameObject());
    EXPECT_GT(Share(*shot, coin, Gold), 0.4f) << "the coin";
    Transform* canvas = MainMenuCanvas(*GlobalUIManager::Instance());
    const UiRect play = RectOf(canvas->Find("Play")->gameObject());
    EXPECT_GT(Share(*shot, play, Greenish), 0.5f) << "a big green PLAY";
    EXPECT_GT(shot->Count(play, White), 300) << "with its caption";
    EXPECT_GT(Share(*shot, RectOf(canvas->Find("Collection")->gameObject()), Bluish), 0.5f);
    const UiRect chests = RectOf(MainMenuChestSlotsArea(*GlobalUIManager::Instance()));
    // Screen y grows upwards, so the lower widget's max.y must stay below the upper one's min.y.
    EXPECT_LT(chests.max.y, UnitBox(2).min.y) << "the chest band lies under the lineup";
    EXPECT_GT(chests.min.y, play.max.y) << "and over PLAY";
}

TEST_F(MenuShots, TheTitleIsAnOutlinedLogoOverAStageForTheLineup) {
    auto shot = Take("main-menu-stage");
    ASSERT_TRUE(shot->ok());
    Transform* canvas = MainMenuCanvas(*GlobalUIManager::Instance());
    const UiRect title = RectOf(canvas->Find("Title")->gameObject());
    // The limits are shares of the title's area: a title of 400 by 100 pixels needs more than 3200
    // gold, 2000 outline and 1200 shine pixels.
    const float area = title.width() * title.height();
    // Blue has to stand out from green by more than 30, so plain black does not pass as the
    // outline.
    auto outline = [](Rgb c) { return c.r < 110 && c.g < 60 && c.b > c.g + 30; };
    // The range for blue separates the shine from white above and from deeper gold below.
    auto shine = [](Rgb c) { return c.r > 235 && c.g > 215 && c.b > 110 && c.b < 200; };
    EXPECT_GT(shot->Count(title, Gold), int(area * 0.08f)) << "gold letters";
    EXPECT_GT(shot->Count(title, outline), int(area * 0.05f)) << "with a dark outline";
    EXPECT_GT(shot->Count(title, shine), int(area * 0.03f)) << "and a paler shine";

    // The band between the title and the lineup's heads is the stage's curtain, not the plain sky.
    const UiRect head = UnitBox(2);
    // The band spans the whole width, from 20 pixels above the middle unit's box up to the lower
    // edge of the title.
    const UiRect band{{0.0f, head.max.y + 20.0f}, {float(shot->w), title.min.y}};
    // If the title came down onto the lineup the band would shrink or turn inside out, and the
    // shares below would mean nothing.
    ASSERT_GT(band.height(), 40.0f);
    auto sky = [](Rgb c) { return c.r > 190 && c.g > 180 && c.b > 230; };
    auto curtain = [](Rgb c) { return c.r > 140 && c.g < 110 && c.b < 170 && c.r > c.b; };
    EXPECT_LT(Share(*shot, band, sky), 0.3f) << "hardly any plain sky";
    // Both limits are needed: little sky alone could be any other cover, and some red alone could
    // leave the sky open beside it.
    EXPECT_GT(Share(*shot, band, curtain), 0.15f) << "the red curtain";
}

TEST_F(MenuShots, AButtonWithNothingBehindItShowsItsComingSoonToast) {
    MainMenuScreen::Instance()->ClickShop();
    Step(20);  // past the fade-in
    auto shot = Take("coming-soon");
    ASSERT_TRUE(shot->ok());
    const UiRect toast = RectOf(MainMenuScreen::Instance()->comingSoon.Get());
    EXPECT_GT(Share(*shot, toast, Dark), 0.5f) << "the dark pill";
    EXPECT_GT(shot->Count(toast, White), 300) << "with its words";
}

TEST_F(MenuShots, TheCollectionShowsOwnedCardsThenLockedOnes) {
    MainMenuScreen::Instance()->ClickCollection();
    Step(2);
    auto shot = Take("collection");
    ASSERT_TRUE(shot->ok());
    const auto& cards = MainMenuScreen::Instance()->collectionScreen->currentCards;
    ASSERT_EQ(cards.size(), 8u);
    for (size_t i = 0; i < cards.size(); ++i) {
        const UiRect card = RectOf(cards[i].Get());
        // One pixel is probed, in the middle of the card's width and 12% up from its lower edge:
        // 24 pixels up on a card 200 high.
        const Rgb middle = shot->At({card.center().x, card.min.y + card.height() * 0.12f});
        // The five owned cards must come first in the list, so the index alone tells which look to
        // expect.
        if (i < 5) {
            // The mean channel must be above 200 here and below 120 for a locked card; a card
            // between the two fails either way.
            EXPECT_GT(middle.r + middle.g + middle.b, 3 * 200) << "owned card " << i << " is light";
            auto* visual = cards[i]->GetComponent<UnitCardVisual>();
            EXPECT_GT(shot->Count(RectOf(visual->_nameText.Get()), Dark), 40) << "its name";
            EXPECT_GT(shot->Count(RectOf(visual->_alertNewGO.Get()), Pinkish), 200) << "a new card's NEW badge";
            EXPECT_GT(shot->Count(RectOf(visual->_unitImage.Get()), TintedModel(visual->UnitClassShown())), 600)
                << "the class's portrait in its colour";
        } else {
            EXPECT_LT(middle.r + middle.g + middle.b, 3 * 120) << "locked card " << i << " is dark";
        }
    }
}

TEST_F(MenuShots, TheDetailsShowNameStatsAndTheUpgradePrice) {
    // The parts are put into the save before the page opens, so the page is built with the upgrade
    // within reach.
    SaveController::Instance()->Save().cardProgresses[UnitClass::Zombie].parts = 3;  // enough for level 2
    // This takes the place of a tap on platform 1, which gives the details a slot to equip into.
    MainMenuController::Instance()->SetInterrcatedSlot(1);
    MainMenuScreen::Instance()->ClickCollection();
    MainMenuScreen::Instance()->ShowDetails(UnitClass::Zombie, 1);
    Step(3);
    auto shot = Take("details");
    ASSERT_TRUE(shot->ok());
    DetailsScreenController* details = MainMenuScreen::Instance()->detailsScreen.Get();
    EXPECT_GT(shot->Count(RectOf(details->_unitNameText.Get()), Dark), 300) << "the name";
    EXPECT_GT(shot->Count(RectOf(details->modelRenderer.Get()), TintedModel(UnitClass::Zombie)), 2000)
        << "the model on its pedestal, in the class's colour";
    EXPECT_GT(Share(*shot, RectOf(details->_upgradeButton.Get()), Greenish), 0.4f) << "UPGRADE";
    EXPECT_GT(shot->Count(RectOf(details->_upgradeButton.Get()), White), 200) << "with its price";
    EXPECT_GT(Share(*shot, RectOf(details->_equipButtonGO.Get()), Bluish), 0.4f) << "EQUIP from a platform";
    EXPECT_GT(shot->Count(RectOf(details->_healthField->_text.Get()), Dark), 40) << "the health value";
    // Blue is left out of this test, so a pinkish red passes as well.
    EXPECT_GT(Share(*shot, RectOf(details->_healthField->Icon.Get()), [](Rgb c) { return c.r > 180 && c.g < 120; }),
              0.3f)
        << "on a red icon";
}

}  // namespace
