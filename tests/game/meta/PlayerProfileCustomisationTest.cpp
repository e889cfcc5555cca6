// The profile panel of the main menu, driven by presses where its widgets are
// drawn: the face chooser and the name field, both saved at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/platform/AtomicFile.h"
#include "game/meta/PlayerProfileCustomisation.h"
#include "tests/game/support/HudTestWorld.h"

using namespace engine;
using namespace gumbrawl;

namespace {

// Opens the profile panel with its menu button, then picks faces and types names, and compares the
// widgets, the save in memory and the file on disk. Clicks and typed input pass through the
// world's normal input; SavedOnDisk steps once, so that the save controller can write, and then
// parses the file. A slide has to finish before the positions are compared, so the tests step for
// longer than transitionDuration first.
struct Profile : ::testing::Test, hud_test::HudWorld {
    void SetUp() override {
        ASSERT_TRUE(ready);
        Click(Child(ui()->mainMenuUIGO.Get(), "MainMenuCanvas/Profile"));
        tw.Step();
        profile = PlayerProfileCustomisation::Instance();
        ASSERT_NE(profile, nullptr);
        ASSERT_TRUE(profile->gameObject()->activeInHierarchy()) << "the profile button opens the panel";
    }
    Image* face() { return profile->iconImage.Get(); }
    Image* choice(size_t i) { return profile->iconChoosers.at(i).Get(); }
    glm::vec2 Pos(Image* image) { return image->gameObject()->transformAs<RectTransform>()->anchoredPosition; }
    // Which icon an image shows, by its picture.
    EnumPlayerIcons Shown(Image* image) {
        // Icons are told apart by their rectangle in the texture; if two shared one, the first in
        // the list would be returned.
        for (const auto& [icon, sprite] : profile->iconSprites->Icons())
            if (sprite.uvMin == image->sprite.uvMin && sprite.uvMax == image->sprite.uvMax) return icon;
        // This failure does not stop the test. The value returned after it is only a filler, and
        // the test counts as failed even where Bald was expected.
        ADD_FAILURE() << "the image shows no icon";
        return EnumPlayerIcons::Bald;
    }
    SaveGame SavedOnDisk() {
        tw.Step();  // the save controller writes on its next frame
        auto text = ReadWholeFile(folder / "save");
        EXPECT_TRUE(text.has_value());
        // A missing file is parsed as an empty object; the check above has already failed the test
        // by then.
        return SaveGame::FromJSON(text.value_or("{}"));
    }
    void OpenChooserAndWait() {
        Click(face()->gameObject());
        // The extra 0.05 seconds carry the clock past the end of the slide, so that end positions
        // can be compared.
        tw.StepSeconds(profile->transitionDuration + 0.05);
    }
    PlayerProfileCustomisation* profile = nullptr;
};

TEST_F(Profile, TheChooserFansOutTheOtherFacesAndAPickIsSaved) {
    ASSERT_EQ(profile->currentIcon, EnumPlayerIcons::Bald);
    EXPECT_FALSE(choice(0)->gameObject()->activeSelf()) << "closed: no choices shown";
    const glm::vec2 p = Pos(face());

    OpenChooserAndWait();
    EXPECT_TRUE(profile->isChoosingIcon);
    EXPECT_EQ(Shown(choice(0)), EnumPlayerIcons::Headphones);
    EXPECT_EQ(Shown(choice(1)), EnumPlayerIcons::PinkHair);
    // The choices hang below the face in steps of one offset: with an offset of 100 they would
    // stand at 100 and 200 below it.
    EXPECT_NEAR(Pos(choice(0)).y, p.y - profile->slideOutOffset, 1e-3);
    EXPECT_NEAR(Pos(choice(1)).y, p.y - 2.0f * profile->slideOutOffset, 1e-3);
    EXPECT_FLOAT_EQ(Pos(choice(1)).x, p.x);

    Click(choice(1)->gameObject());
    EXPECT_EQ(Shown(face()), EnumPlayerIcons::PinkHair);
    EXPECT_FALSE(profile->isChoosingIcon) << "a pick closes the chooser";
    EXPECT_EQ(SavedOnDisk().profileIcon, EnumPlayerIcons::PinkHair);
    tw.StepSeconds(profile->transitionDuration + 0.05);
    // Exact equality: the slide must end on the face's own position and not just near it.
    EXPECT_EQ(Pos(choice(1)), p) << "back behind the face";
    // After the first opening a closed choice stays active behind the face, unlike at the start,
    // when it was switched off.
    EXPECT_TRUE(choice(1)->gameObject()->activeSelf());

    OpenChooserAndWait();
    EXPECT_EQ(Shown(choice(0)), EnumPlayerIcons::Headphones);
    EXPECT_EQ(Shown(choice(1)), EnumPlayerIcons::Bald) << "the old face takes the picked one's place";
}

TEST_F(Profile, TappingTheFaceAgainClosesAndAChoiceThenDoesNothing) {
    OpenChooserAndWait();
    Click(face()->gameObject());
    EXPECT_FALSE(profile->isChoosingIcon);
    tw.StepSeconds(profile->transitionDuration * 0.5);
    EXPECT_GT(Pos(choice(1)).y, Pos(face()).y - 300.0f) << "sliding home";
    tw.StepSeconds(profile->transitionDuration);

    const std::vector<EnumPlayerIcons> keys = profile->currentIconKeys;
    // The handler is called directly, because a closed choice lies at the face's own position and
    // a press there is meant for the face.
    profile->ChooserClicked(choice(0));
    EXPECT_EQ(profile->currentIcon, EnumPlayerIcons::Bald);
    EXPECT_EQ(profile->currentIconKeys, keys);
    EXPECT_EQ(Shown(face()), EnumPlayerIcons::Bald);
    // Not even a save may be asked for, so a refused choice causes no write.
    EXPECT_FALSE(SaveController::Instance()->isShoudSave);
}

TEST_F(Profile, EveryNameEditIsSavedAsTyped) {
    auto* field = profile->_nameField.Get();
    EXPECT_EQ(field->text(), "USERNAME") << "the saved name is shown";
    Click(field->gameObject());
    ASSERT_TRUE(field->isFocused());
    // Eight presses, one a frame, are enough to empty the eight letters of USERNAME even if each
    // removes a single one.
    for (int i = 0; i < 8; ++i) {
        tw.world().input().backspace = true;
        tw.Step();
    }
    EXPECT_EQ(save().profileName, "");
    EXPECT_EQ(SavedOnDisk().profileName, "") << "an empty name is stored as empty";
    // The name holds a space at each end and a letter of two bytes, so both trimming and splitting
    // a character would show.
    tw.world().input().textInput = " Zo\xc3\xab ";
    tw.Step();
    EXPECT_EQ(save().profileName, " Zo\xc3\xab ") << "no trimming";
    EXPECT_EQ(SavedOnDisk().profileName, " Zo\xc3\xab ");
}

TEST_F(Profile, TheNameKeepsToSixteenCharactersOfWellFormedText) {
    auto* field = profile->_nameField.Get();
    Click(field->gameObject());
    ASSERT_TRUE(field->isFocused());
    // Typed text from the platform: an encoded surrogate and a code point past
    // U+10FFFF, then more than the limit.
    tw.world().input().textInput = "\xED\xA0\x80\xF4\x90\x80\x80";
    tw.Step();
    // Each of the seven bad bytes becomes one replacement character. Nothing of USERNAME is left,
    // so the first typing after the click replaces the whole name.
    EXPECT_EQ(SavedOnDisk().profileName,
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
              "\xEF\xBF\xBD\xEF\xBF\xBD")
        << "broken bytes are stored as U+FFFD, and the save is still written";
    // Thirty letters go past the limit whatever the field already holds.
    tw.world().input().textInput = std::string(30, 'x');
    tw.Step();
    // The length is counted in decoded characters, since a replacement character alone takes three
    // bytes.
    EXPECT_EQ(engine::DecodeUtf8(save().profileName).size(), SaveGame::kProfileNameMaxLength);
    EXPECT_EQ(SavedOnDisk().profileName, save().profileName);
}

}  // namespace
