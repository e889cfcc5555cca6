// The menu screens' finishing touches as a phone-sized off-screen window
// draws them: the settings lamps follow their switches, the loading screen
// shows a filling bar, the profile's face choices stand apart in a row under
// the ringed current face. Set GUMBRAWL_SHOT_DIR to keep the PNGs.
#include <gtest/gtest.h>

#include <memory>

#include "OffscreenWindow.h"
#include "ScreenshotImage.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameEntry.h"
#include "game/content/BootScene.h"
#include "game/core/SaveController.h"
#include "game/flow/GamestateController.h"
#include "game/meta/MainMenuScreen.h"
#include "game/meta/PlayerProfileCustomisation.h"
#include "game/meta/SettingsScreen.h"
#include "game/ui/GlobalUIManager.h"
#include "game/ui/HapticController.h"
#include "game/ui/LoadingProgressBar.h"
#include "game/ui/SoundManager.h"
#include "tests/game/support/BootToMainMenu.h"
#include "tests/game/support/FlowTestSupport.h"

using namespace engine;
using namespace gumbrawl;
using testing_support::Gold;
using testing_support::RectOf;
using testing_support::Rgb;
using testing_support::ScreenshotImage;

namespace {

// Green must be bright and lead both others by more than 60, so (80, 200, 90) passes while a grey
// or white lamp does not.
bool LampGreen(Rgb c) { return c.g > 150 && c.g > c.r + 60 && c.g > c.b + 60; }

// A gap along one axis is enough, and boxes that share an edge still count as apart: x from 0 to
// 10 beside x from 10 to 20 passes whatever their heights.
bool Apart(const UiRect& a, const UiRect& b) {
    return a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
}

class ScreenLooks : public flow_test::MenuWindowSuite {
protected:
    ScreenLooks() : MenuWindowSuite(540, 960, 30) {}
};

TEST_F(ScreenLooks, EachSettingsLampIsLitOnlyWhileItsSwitchIsOn) {
    GlobalUIManager::Instance()->ShowSettingsScreen(true, false);
    Step(2);
    auto* settings = GlobalUIManager::Instance()->settingsScreenMenu->GetComponent<SettingsScreen>();
    ASSERT_NE(settings, nullptr);
    // Measured once and used for all three shots, which works because switching changes a lamp's
    // look and not its place.
    const UiRect sound = RectOf(settings->soundImage.Get()), vibration = RectOf(settings->vibrationImage.Get());
    const auto lit = [](const ScreenshotImage& shot, const UiRect& lamp) { return shot.Share(lamp, LampGreen) > 0.3f; };
    auto both = Take("settings-both-on");
    EXPECT_TRUE(lit(*both, sound));
    EXPECT_TRUE(lit(*both, vibration));

    // This toggles rather than sets, so the steps below rely on both switches being on at the
    // start, as the first shot confirms.
    settings->SwitchSound();
    Step(2);
    ASSERT_FALSE(SoundManager::Instance()->IsSoundAllowed());
    auto soundOff = Take("settings-sound-off");
    EXPECT_FALSE(lit(*soundOff, sound)) << "no green lamp when sound is off";
    // Stricter than the lit test: a lamp with 10 percent green would count as not lit there but
    // still fail here.
    EXPECT_LT(soundOff->Share(sound, LampGreen), 0.02f);
    EXPECT_TRUE(lit(*soundOff, vibration));

    settings->SwitchVibration();
    // Sound comes back on as vibration goes off, so each lamp is seen to follow its own switch and
    // not the other's.
    settings->SwitchSound();
    Step(2);
    auto vibrationOff = Take("settings-vibration-off");
    EXPECT_TRUE(lit(*vibrationOff, sound)) << "lit again";
    EXPECT_FALSE(lit(*vibrationOff, vibration));
    // Puts vibration back, so that both switches end up on as they were found.
    settings->SwitchVibration();
}

TEST_F(ScreenLooks, TheLoadingScreenShowsItsBarFilling) {
    GlobalUIManager* ui = GlobalUIManager::Instance();
    ui->ShowLoadingScreen(true);
    // The argument includes inactive objects, so the bar is found even if it is not yet switched
    // on.
    auto* bar = ui->loadingScreen->GetComponentInChildren<LoadingProgressBar>(true);
    ASSERT_NE(bar, nullptr);
    Step(2);
    const UiRect track = RectOf(bar);
    const auto goldIn = [&](const ScreenshotImage& shot) { return shot.Share(track, Gold); };
    auto early = Take("loading-early");
    Step(20);
    auto later = Take("loading-later");
    EXPECT_GT(goldIn(*early), 0.02f) << "some of the bar at once";
    // The growth is measured between two shots 20 frames apart, so a bar drawn at a fixed length
    // fails however full it looks.
    EXPECT_GT(goldIn(*later), goldIn(*early) + 0.2f) << "more of it a moment later";
    ui->ShowLoadingScreen(false);
}

TEST_F(ScreenLooks, TheProfileFacesStandApartAndTheCurrentOneIsRinged) {
    PlayerProfileCustomisation* profile = MainMenuScreen::Instance()->profileCustomisation.Get();
    ASSERT_NE(profile, nullptr);
    profile->gameObject()->SetActive(true);
    Step(2);
    profile->ClickFace();
    // Waits out the opening at 60 frames a second plus ten spare frames: 0.5 s gives 30 + 10 = 40.
    Step(int(profile->transitionDuration * 60.0f) + 10);
    auto shot = Take("profile-faces");
    const UiRect face = RectOf(profile->iconImage.Get());
    // The current face goes in first and the visible choices follow in their own order, so the
    // last element is the last choice, which the Done check relies on.
    std::vector<UiRect> shown{face};
    for (const auto& choice : profile->iconChoosers)
        if (choice && choice->gameObject()->activeInHierarchy()) shown.push_back(RectOf(choice.Get()));
    ASSERT_EQ(shown.size(), 3u) << "the face and two choices";
    // Starting j after i compares each pair once: 0-1, 0-2 and 1-2 for three faces.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_TRUE(Apart(shown[i], shown[j])) << i << " and " << j << " touch";
    // A gold ring shows just outside the current face.
    const float pad = face.width() * 0.06f;
    // A strip 8 pixels high that ends at the face's left edge. For a face 100 wide it is 6 pixels
    // wide, and more than half of those 48 pixels must be gold.
    const UiRect left{{face.min.x - pad, face.center().y - 4.0f}, {face.min.x, face.center().y + 4.0f}};
    EXPECT_GT(shot->Share(left, Gold), 0.5f) << "the ring beside the face";
    const auto* done = profile->transform()->Find("Card/Done");
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(Apart(shown.back(), done->gameObject()->transformAs<RectTransform>()->screenRect()))
        << "the last choice clears the Done button";
}

}  // namespace
