/*
 * Runs the sound and haptic singletons in a small hand-built world and checks the two player
 * switches, their storage on disk, and what reaches the mixer. A switch is followed from the call
 * that sets it, through the settings file, to a rebuilt world that must read it back. Sound is
 * judged in two ways: by the level heard once gains have settled, and by the count of voices
 * started, which shows whether a clip was played at all. The last part drives the settings panel
 * against the same singletons.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/SoundContent.h"
#include "game/meta/SettingsScreen.h"
#include "game/ui/HapticController.h"
#include "game/ui/SoundManager.h"
#include "support/AudioMeasure.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;
using gumbrawl::HapticController;
using gumbrawl::RandomSound;
using gumbrawl::SettingsScreen;
using gumbrawl::SoundManager;
namespace fs = std::filesystem;

// Every sample has the same value, so the level heard is simply the sum of the playing clips times
// their gains. 4410 samples at 44100 Hz last 0.1 s.
AudioClipPtr Tone(const char* name, float value = 0.25f) {
    return std::make_shared<AudioClip>(name, 44100, std::vector<float>(4410, value));
}

// A boot scene with the sound and haptic singletons over a fresh data folder;
// Restart() throws the world away and builds it again on the same folder.
class SoundSettings : public ::testing::Test {
protected:
    // The random seed and the test's name go into the folder name to keep tests apart, and
    // leftovers of an earlier run are removed first. The default store is dropped after the
    // override, so settings held for another folder are not carried into this test.
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("gumbrawl_sound_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        SetPersistentDataPathOverride(folder);
        SettingsStore::ResetDefault();
        Build();
    }
    // The world goes first, while its folder and settings still exist. The folder is deleted last,
    // once nothing here points to it.
    void TearDown() override {
        tw.reset();
        SettingsStore::ResetDefault();
        SetPersistentDataPathOverride(std::nullopt);
        fs::remove_all(folder);
    }
    // Wires the manager between BeginBuild and EndBuild, so its sources and clips are in place
    // when the build closes. Music at 0.5 and effects at 0.25 give sums that float holds exactly.
    // The fixture's pointers are set again on each call, because they belong to the world just
    // made.
    void Build() {
        tw = std::make_unique<testing_support::TestWorld>(0.01f);
        auto& world = tw->world();
        world.BeginBuild();
        auto* go = GameObject::Create("SoundManager");
        effects = go->AddComponent<AudioSource>();
        auto* musicGo = GameObject::Create("Music", go->transform());
        music = musicGo->AddComponent<AudioSource>();
        music->clip = Tone("music", 0.5f);
        music->loop = true;
        sound = go->AddComponent<SoundManager>();
        sound->_audioSource = effects;
        sound->_musicSource = music;
        sound->_clickOnSound = Tone("on");
        sound->_clickOffSound = Tone("off");
        sound->_stepSounds = std::make_shared<RandomSound>(std::vector<AudioClipPtr>{Tone("a"), Tone("b")});
        GameObject::Create("Haptics")->AddComponent<HapticController>();
        world.EndBuild();
        music->Play();
    }
    // Dropping the store along with the world means the new managers have to get their settings
    // from the file. Pointers and mixer references taken before this call are dead after it.
    void Restart() {
        tw.reset();
        SettingsStore::ResetDefault();
        Build();
    }
    // Opens a second store on the file itself, so it reports what was written to disk and not what
    // the running game holds in memory. A missing key gives -1, which cannot be mistaken for off
    // (0) or on (1).
    int Stored(const char* key) { return SettingsStore(folder / "settings.json").GetInt(key, -1); }
    AudioMixer& mixer() { return tw->world().Service<AudioSystem>().mixer(); }
    // What is heard once every gain glide has ended.
    float Heard() { return testing_support::Settled(mixer()); }

    fs::path folder;
    std::unique_ptr<testing_support::TestWorld> tw;
    SoundManager* sound = nullptr;
    AudioSource* effects = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(SoundSettings, FirstRunHasBothSwitchesOnAndWritesThem) {
    EXPECT_TRUE(SoundManager::Instance()->IsSoundAllowed());
    EXPECT_TRUE(HapticController::IsVibroAllowed());
    // Nothing has set a switch yet, so finding 1 here and not -1 shows that the first start writes
    // its defaults.
    EXPECT_EQ(Stored("SoundAllowed"), 1);
    EXPECT_EQ(Stored("VibrationAllowed"), 1);
    EXPECT_FLOAT_EQ(Heard(), 0.5f);  // the music plays
}

TEST_F(SoundSettings, SwitchesPersistAcrossARestart) {
    sound->SetIsSoundAllowed(false);
    HapticController::SetVibroAllowed(false);
    EXPECT_EQ(Stored("SoundAllowed"), 0);
    Restart();
    EXPECT_FALSE(SoundManager::Instance()->IsSoundAllowed());
    EXPECT_FALSE(HapticController::IsVibroAllowed());
    tw->Step();  // the first frame applies the mute again
    EXPECT_TRUE(music->mute());
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
    sound->SetIsSoundAllowed(true);
    HapticController::SetVibroAllowed(true);
    Restart();
    EXPECT_TRUE(sound->IsSoundAllowed());
    EXPECT_TRUE(HapticController::IsVibroAllowed());
}

TEST_F(SoundSettings, SoundOffMutesMusicAtOnceAndSilencesEveryLaterEffect) {
    std::vector<bool> raised;
    sound->OnSoundAllowedStateChange.Add([&](bool v) { raised.push_back(v); });
    const uint64_t before = mixer().voicesStarted();
    // The delayed clip is asked for while sound is still on and falls due at 0.1 s, after the
    // switch. The 0.15 s step passes that moment, so an unchanged voice count shows that the
    // switch also stops sounds already waiting.
    sound->PlaySoundOnceDelayed(Tone("death"), 0.1f);
    sound->SetIsSoundAllowed(false);
    EXPECT_EQ(raised, std::vector<bool>{false});
    EXPECT_FLOAT_EQ(Heard(), 0.0f);  // music muted at once (within a glide)
    tw->StepSeconds(0.15);
    sound->PlayClick(true);
    sound->PlayStep();
    EXPECT_EQ(mixer().voicesStarted(), before);
}

TEST_F(SoundSettings, SoundOffAlsoSilencesEffectsStillRinging) {
    music->Stop();
    sound->PlayClick(true);
    EXPECT_FLOAT_EQ(Heard(), 0.25f);
    sound->SetIsSoundAllowed(false);
    EXPECT_FLOAT_EQ(Heard(), 0.0f);
    // The first click was muted, not ended, so it is heard again beside the second: 0.25 + 0.25 =
    // 0.5.
    sound->SetIsSoundAllowed(true);
    sound->PlayClick(false);
    EXPECT_FLOAT_EQ(Heard(), 0.5f) << "both clicks back once sound is on";
}

TEST_F(SoundSettings, EachEffectGoesToItsCategory) {
    sound->_victorySound = Tone("victory");
    sound->_defeatSound = Tone("defeat");
    EXPECT_EQ(sound->CategoryOf(sound->VictorySound()), AudioCategory::Rewards);
    EXPECT_EQ(sound->CategoryOf(sound->DefeatSound()), AudioCategory::Rewards);
    EXPECT_EQ(sound->CategoryOf(sound->ClickOnSound()), AudioCategory::Interface);
    EXPECT_EQ(sound->CategoryOf(sound->ClickOffSound()), AudioCategory::Interface);
    EXPECT_EQ(sound->CategoryOf(sound->StepSounds()->sounds[0]), AudioCategory::Combat);
    // A category's gain reaches what the manager plays in it.
    music->Stop();
    // The click's 0.25 times the category gain of 0.5 gives the 0.125 expected below.
    mixer().SetCategory(AudioCategory::Interface, {.gain = 0.5f});
    sound->PlayClick(true);
    EXPECT_FLOAT_EQ(Heard(), 0.125f);
    mixer().SetCategory(AudioCategory::Rewards, {.gain = 0.0f});
    // This clip is none of the manager's own, so the category is passed in with it. At gain 0 it
    // adds nothing to the click's 0.125.
    sound->PlaySoundOnce(Tone("chime"), AudioCategory::Rewards);
    EXPECT_FLOAT_EQ(Heard(), 0.125f) << "a chime in a silent category adds nothing";
}

TEST_F(SoundSettings, DelayedSoundWaitsForGameTime) {
    const uint64_t before = mixer().voicesStarted();
    sound->PlaySoundOnceDelayed(Tone("death"), 0.1f);
    // The scale changes after the request, so the delay has to follow game time as it passes and
    // not a due time worked out in real seconds.
    tw->world().SetTimeScale(0.5f);
    tw->StepSeconds(0.19);  // 0.095 s of game time
    EXPECT_EQ(mixer().voicesStarted(), before);
    // In all 0.21 s of real time, or 0.105 s of game time, just beyond the 0.1 s delay. Counted in
    // real time, the clip would already have started before the first check.
    tw->StepSeconds(0.02);
    EXPECT_EQ(mixer().voicesStarted(), before + 1);
}

TEST_F(SoundSettings, EffectsOverlapOnTheSharedSource) {
    sound->PlayClick(true);
    sound->PlayClick(false);
    sound->PlaySoundOnce(nullptr);  // a missing sound plays nothing
    // music 0.5 + two clicks of 0.25 each: full scale, held under it by the limiter
    EXPECT_NEAR(Heard(), AudioLimiter::kCeiling, 1e-3f);
    music->Stop();
    EXPECT_GT(Heard(), 0.4f);  // both clicks still play (the limiter lets go over its release)
    // Just the two clicks: the null clip took no voice, and the music gave its own back when it
    // stopped.
    EXPECT_EQ(mixer().activeVoices(), 2);
}

TEST_F(SoundSettings, VibrationOffSendsNoImpulse) {
    auto& recorder = tw->world().Service<Haptics>().recorder();
    HapticController::CauseHaptic(HapticKind::Light);
    HapticController::CauseHaptic(HapticKind::Heavy);
    EXPECT_EQ(recorder.entries().size(), 2u);
    HapticController::SetVibroAllowed(false);
    EXPECT_EQ(Stored("VibrationAllowed"), 0);
    // One call of each kind leaves the count at two, so the switch holds back all strengths and
    // not only the ones sent earlier.
    for (auto kind : {HapticKind::Light, HapticKind::Medium, HapticKind::Heavy}) HapticController::CauseHaptic(kind);
    EXPECT_EQ(recorder.entries().size(), 2u);
}

TEST_F(SoundSettings, ADuplicateManagerRemovesItself) {
    // No step is taken before the checks, so the newcomer has to withdraw while it is being added.
    // The returned pointer is not used, as its component may be gone by then.
    auto* extra = GameObject::Create("Extra")->AddComponent<SoundManager>();
    (void)extra;
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_EQ(tw->world().FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(SoundSettings, BootSoundsAreSynthesisedAndTheMusicLoops) {
    // The old world has to go first: the assignment below would otherwise construct the new one
    // while the old one and its singletons still lived. From here on the fixture's sound, music
    // and effects pointers are dead, so the test uses the manager it gets back.
    tw.reset();
    SettingsStore::ResetDefault();
    tw = std::make_unique<testing_support::TestWorld>(0.01f);
    tw->world().BeginBuild();
    SoundManager* built = gumbrawl::BuildSoundAndHaptics(nullptr);
    tw->world().EndBuild();
    ASSERT_EQ(SoundManager::Instance(), built);
    EXPECT_EQ(built->StepSounds()->sounds.size(), 4u);
    EXPECT_EQ(mixer().activeVoices(), 1);  // the music
    const uint64_t before = mixer().voicesStarted();
    for (int i = 0; i < 3; ++i) built->PlayStep();
    built->PlayStrike();
    built->PlayHit();
    built->PlaySoundOnce(built->VictorySound());
    // Three steps, one strike, one hit and the victory jingle make six voices.
    EXPECT_EQ(mixer().voicesStarted(), before + 6);
    tw->StepSeconds(3);
    EXPECT_EQ(mixer().activeVoices(), 1);  // the effects ended, the music goes on
}

// Bare pointers into the world's objects, good only as long as that world lives.
struct Panel {
    SettingsScreen* screen;
    Image* soundImage;
    Text* soundText;
    Image* vibrationImage;
    Text* vibrationText;
};

// Builds a settings panel with just the parts the tests read. Texture numbers 1 to 4 differ only
// so that a check can tell which sprite is showing, and the two text colours serve the same
// purpose.
Panel MakePanel(World& world) {
    world.BeginBuild();
    auto* go = GameObject::Create<RectTransform>("Settings");
    Panel p{};
    p.screen = go->AddComponent<SettingsScreen>();
    p.soundImage = GameObject::Create<RectTransform>("SoundIcon", go->transform())->AddComponent<Image>();
    p.soundText = GameObject::Create<RectTransform>("SoundLabel", go->transform())->AddComponent<Text>();
    p.vibrationImage = GameObject::Create<RectTransform>("VibroIcon", go->transform())->AddComponent<Image>();
    p.vibrationText = GameObject::Create<RectTransform>("VibroLabel", go->transform())->AddComponent<Text>();
    p.screen->soundImage = p.soundImage;
    p.screen->soundTextContainer = p.soundText;
    p.screen->vibrationImage = p.vibrationImage;
    p.screen->vibrationTextContainer = p.vibrationText;
    p.screen->soundOnSprite.texture = 1;
    p.screen->soundOffSprite.texture = 2;
    p.screen->vibrationOnSprite.texture = 3;
    p.screen->vibrationOffSprite.texture = 4;
    p.screen->colorTextOn = {0, 1, 0, 1};
    p.screen->colorTextOff = {1, 0, 0, 1};
    world.EndBuild();
    return p;
}

TEST_F(SoundSettings, PanelShowsAndTogglesBothSwitches) {
    Panel p = MakePanel(tw->world());
    tw->Step();
    EXPECT_EQ(p.soundText->text, "SOUND ON");
    EXPECT_EQ(p.vibrationText->text, "VIBRATION ON");
    EXPECT_EQ(p.soundImage->sprite.texture, 1u);
    EXPECT_EQ(p.soundText->color, glm::vec4(0, 1, 0, 1));

    // No step lies between the switch and the checks, so the panel, the music and the file must
    // all have changed by the time the call returns.
    p.screen->SwitchSound();
    EXPECT_EQ(p.soundText->text, "SOUND OFF");
    EXPECT_EQ(p.soundImage->sprite.texture, 2u);
    EXPECT_EQ(p.soundText->color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(music->mute());
    EXPECT_EQ(Stored("SoundAllowed"), 0);

    p.screen->SwitchVibration();
    EXPECT_EQ(p.vibrationText->text, "VIBRATION OFF");
    EXPECT_EQ(p.vibrationImage->sprite.texture, 4u);
    EXPECT_EQ(Stored("VibrationAllowed"), 0);

    // A change made elsewhere shows the next time the panel opens.
    HapticController::SetVibroAllowed(true);
    p.screen->gameObject()->SetActive(false);
    p.screen->gameObject()->SetActive(true);
    EXPECT_EQ(p.vibrationText->text, "VIBRATION ON");
}

}  // namespace
