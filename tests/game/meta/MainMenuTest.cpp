// The main menu through the real boot scene and pointer: the lineup on its
// platforms follows equips, taps go down the menu camera's ray to the nearest
// unit only, and the menu buttons and the gold text do what they should.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "game/content/MenuUi.h"
#include "game/content/UnitModels.h"
#include "game/core/MetaResourcesController.h"
#include "game/round/board/AllegianceRecolorer.h"
#include "tests/game/support/MenuTestWorld.h"

using namespace gumbrawl;

namespace {

// Plays the booted menu by taps and clicks and checks the lineup, the open pages, the sounds and
// the save. MenuWorld supplies the running world and the helpers, and results are read back from
// menu(), screen() and save(). A platform tap stores the slot and opens the collection, a card
// opens the details, and equipping writes the class into that slot, sets the stored slot back to
// -1 and replaces all five units. Unit pointers and tap handlers taken before an equip are
// therefore of no use after it.
class MainMenu : public ::testing::Test, protected menu_test::MenuWorld {
protected:
    // Without a lineup the bodies would follow null units, so a failure here keeps them from
    // running.
    void SetUp() override { ASSERT_TRUE(lineupShown); }

    // Counts the taps each platform unit receives.
    void CountTaps() {
        // The handlers sit on the units standing at this moment; a unit spawned later is not
        // counted. Call this just before the taps that matter.
        for (int slot = 0; slot < 5; ++slot) UnitOn(slot)->OnClicked.Add([this, slot] { ++taps[slot]; });
    }
    // The counter only has meaning as a difference, so a test reads it before and after its click.
    uint64_t Voices() { return tw.world().Service<engine::AudioSystem>().mixer().voicesStarted(); }
    // The name is a path below the canvas, such as GoldPlate/Gold, and must exist, as the result
    // of Find is used unchecked.
    engine::Button* MenuButton(std::string_view name) {
        return MainMenuCanvas(*ui())->Find(name)->gameObject()->GetComponent<engine::Button>();
    }

    // The unit on `slot` stands upright and faces the menu's camera.
    static void ExpectUprightFacingTheCamera(int slot) {
        const glm::vec3 camera = menu()->sceneCamera->transform()->position();
        const UnitMenu* unit = UnitOn(slot);
        const glm::vec3 forward = unit->transform()->forward();
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "upright, slot " << slot;
        glm::vec3 toCamera = camera - unit->transform()->position();
        // Dropping the height leaves only the heading, so a camera above the units does not count
        // as a tilt.
        toCamera.y = 0.0f;
        // Both vectors have length one, so the dot product is the cosine of the angle between
        // them; 0.9999 allows about 0.8 degrees.
        EXPECT_GT(glm::dot(forward, glm::normalize(toCamera)), 0.9999f) << "facing the camera, slot " << slot;
    }

    int taps[5] = {0, 0, 0, 0, 0};
};

TEST_F(MainMenu, TheLineupStandsUprightFacingTheCameraInItsSlotColours) {
    // Taps and the rays in these tests go through the main camera, so it has to be the one that
    // shows the lineup.
    ASSERT_EQ(menu()->sceneCamera.Get(), engine::Camera::main());
    for (int slot = 0; slot < 5; ++slot) {
        UnitMenu* unit = UnitOn(slot);
        EXPECT_EQ(menu()->unitSlots[size_t(slot)]->CurrentClass(), save().classesInSlots[size_t(slot)]);
        ExpectUprightFacingTheCamera(slot);
        auto* recolorer = unit->gameObject()->GetComponentInChildren<AllegianceRecolorer>(true);
        ASSERT_NE(recolorer, nullptr);
        // The colours are compared and not the materials, so a unit may carry its own copy of the
        // slot's skin.
        EXPECT_EQ(recolorer->SkinMaterial->GetColor("_EndColor"), UnitPalette::SlotSkin(slot)->GetColor("_EndColor"));
    }
}

TEST_F(MainMenu, EquippingIntoSlot3RespawnsAllFiveWithTheNewClassInYellow) {
    // Ninja is entered in the save before the platform tap, so that its card can be chosen once
    // the collection is open.
    save().cardProgresses[UnitClass::Ninja] = {true, 0, 0, false};
    // A Ref can still be asked whether its object is alive after the object is destroyed; a raw
    // pointer could not.
    std::vector<engine::Ref<UnitMenu>> before;
    for (int slot = 0; slot < 5; ++slot) before.emplace_back(UnitOn(slot));

    TapUnit(3);
    ASSERT_EQ(menu()->InterrcatedSlot(), 3);
    ASSERT_FALSE(screen()->IsClear()) << "the platform tap opens the collection";
    ASSERT_NE(CardOf(UnitClass::Ninja), nullptr);
    Click(CardOf(UnitClass::Ninja)->gameObject());
    engine::Button* equip = details()->_equipButtonGO.Get();
    ASSERT_TRUE(equip->IsInteractable());
    Click(equip->gameObject());
    // The lineup is looked at one step after the click, when the old units are gone and the new
    // ones stand in their places.
    tw.Step();

    EXPECT_TRUE(screen()->IsClear()) << "equip closes both screens";
    EXPECT_EQ(menu()->InterrcatedSlot(), -1);
    for (const auto& old : before) EXPECT_FALSE(old.IsAlive()) << "every platform unit was replaced";
    const std::array<UnitClass, 5> lineup{UnitClass::Swords, UnitClass::Hooligan, UnitClass::Fat, UnitClass::Ninja,
                                          UnitClass::Zombie};
    EXPECT_EQ(save().classesInSlots, lineup);
    for (int slot = 0; slot < 5; ++slot) {
        ASSERT_NE(UnitOn(slot), nullptr);
        EXPECT_EQ(menu()->unitSlots[size_t(slot)]->CurrentClass(), lineup[size_t(slot)]);
        ExpectUprightFacingTheCamera(slot);  // spawned while the details page covered the scene
    }
    auto* recolorer = UnitOn(3)->gameObject()->GetComponentInChildren<AllegianceRecolorer>(true);
    EXPECT_EQ(recolorer->SkinMaterial->GetColor("_EndColor"), UnitPalette::SlotSkin(3)->GetColor("_EndColor"))
        << "slot 3 is the Yellow slot";
}

TEST_F(MainMenu, ATapWhileTheCollectionIsOpenDoesNotReachThePlatforms) {
    CountTaps();
    Click(MenuButton("Collection")->gameObject());
    ASSERT_FALSE(screen()->IsClear());
    // The taps go to the places where the units stand on the screen, which the open page now
    // covers.
    for (int slot = 0; slot < 5; ++slot) TapUnit(slot);
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(taps[slot], 0) << slot;
    EXPECT_EQ(menu()->InterrcatedSlot(), -1);
}

// The collection and the details are opaque full-screen pages: the diorama
// behind them is not drawn, and it is back in the frame that closes them.
TEST_F(MainMenu, TheSceneCameraIsOffOnlyWhileAPageCoversTheScreen) {
    engine::Camera* camera = menu()->sceneCamera.Get();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->enabled());
    Click(MenuButton("Collection")->gameObject());
    EXPECT_FALSE(camera->enabled()) << "the collection covers it";
    Click(CardOf(UnitClass::Swords)->gameObject());
    EXPECT_FALSE(camera->enabled()) << "the details cover it";
    Click(ButtonIn(details(), "Back")->gameObject());
    // The pages are stacked: closing the details uncovers the collection, which still hides the
    // scene, so the camera must stay off.
    EXPECT_FALSE(camera->enabled()) << "back to the collection";
    Click(ButtonIn(collection(), "Back")->gameObject());
    EXPECT_TRUE(camera->enabled()) << "the menu is seen again";
    // Counting starts only now, so the clicks made on the pages above cannot add to it.
    CountTaps();
    TapUnit(4);
    EXPECT_EQ(taps[4], 1) << "and its units take taps again";
}

TEST_F(MainMenu, OnlyTheNearerOfTwoOverlappingUnitsGetsTheTap) {
    CountTaps();
    // Unit 1 steps in front of unit 2, a third of the way to the camera.
    const glm::vec2 aim = ScreenPointOf(UnitOn(2));
    const engine::Ray ray = engine::Camera::main()->ScreenPointToRay(aim);
    const glm::vec3 body = UnitOn(2)->transform()->position() + glm::vec3(0, 0.6f, 0);
    // The dot product is the distance along the ray to unit 2's body; from 10 units away, the new
    // place is 6.6 units from the ray's origin.
    const float along = glm::dot(body - ray.origin, ray.direction) * 0.66f;
    // The 0.6 added to reach the body is taken off again, so unit 1's body and not its feet lies
    // on the ray.
    UnitOn(1)->transform()->SetPosition(ray.origin + ray.direction * along - glm::vec3(0, 0.6f, 0));
    tw.Step();
    // This proves the setup: with only one unit on the ray, the counts below would say nothing
    // about which of two is chosen.
    ASSERT_GE(engine::Physics::RaycastAll(ray).size(), 2u) << "both units lie on the ray";

    tw.Click(aim);
    EXPECT_EQ(taps[1], 1) << "the nearer unit";
    EXPECT_EQ(taps[2], 0) << "nothing behind the nearest hit";
    EXPECT_EQ(menu()->InterrcatedSlot(), 1);
}

TEST_F(MainMenu, ATapThatMissesEverythingDoesNothing) {
    CountTaps();
    // Above the heads of the lineup, under the title.
    const glm::vec2 sky = ScreenPointOf(UnitOn(2)) + glm::vec2(0.0f, 0.12f * float(engine::Screen::height()));
    // Both layers are checked to be empty first; otherwise a widget swallowing the tap could pass
    // for a miss.
    ASSERT_FALSE(engine::EventSystem::Get().Raycast(sky).gameObject.IsAlive()) << "no widget there";
    ASSERT_TRUE(engine::Physics::RaycastAll(engine::Camera::main()->ScreenPointToRay(sky)).empty()) << "no collider";
    tw.Click(sky);
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(taps[slot], 0);
    EXPECT_EQ(menu()->InterrcatedSlot(), -1);
    EXPECT_TRUE(screen()->IsClear());
}

class MenuButtonsWithoutEffect : public MainMenu, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuButtonsWithoutEffect, OnlyPlayTheClickSound) {
    const uint64_t voices = Voices();
    // The whole save is kept as text, so a change in any field that is written out shows up.
    const std::string saved = save().ToJSON();
    Click(MenuButton(GetParam())->gameObject());
    // Thirty steps give a late effect time to appear before anything is compared.
    tw.Step(30);
    EXPECT_EQ(Voices(), voices + 1) << "one click";
    EXPECT_EQ(save().ToJSON(), saved) << "nothing bought or changed";
    EXPECT_TRUE(screen()->IsClear());
    EXPECT_FALSE(ui()->settingsScreenMenu->activeSelf());
    EXPECT_EQ(states()->CurrentGameSceneState(), GameSceneState::MainMenu);
}

INSTANTIATE_TEST_SUITE_P(ShopGemsGold, MenuButtonsWithoutEffect, ::testing::Values("Shop", "Gems", "GoldPlate/Gold"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // A slash is not allowed in a test name, so only the last part is
                             // kept: GoldPlate/Gold becomes Gold. For Shop the search finds
                             // nothing, and npos plus one wraps to 0, which keeps the whole name.
                             return name.substr(name.find_last_of('/') + 1);
                         });

TEST_F(MainMenu, TheGoldTextFollowsTheGoldWhileTheMenuIsShown) {
    engine::Text* gold = screen()->_moneyText.Get();
    EXPECT_EQ(gold->text, std::to_string(save().gold)) << "the save's gold on entry";
    MetaResourcesController::SetGold(777);  // as a chest reward sets it
    // No step comes in between, so the text has to change inside the SetGold call and not on the
    // next frame.
    EXPECT_EQ(gold->text, "777") << "at once";

    states()->SetGameState(GameSceneState::Invalid);  // the menu root goes dark
    tw.Step();
    // The text keeps 777 while the save holds 5, so showing the menu again must read the save and
    // not wait for the next change.
    MetaResourcesController::SetGold(5);
    EXPECT_EQ(gold->text, "777") << "not followed while hidden";
    states()->SetGameState(GameSceneState::MainMenu);
    tw.Step();
    EXPECT_EQ(gold->text, "5") << "refreshed when shown again";
}

}  // namespace
