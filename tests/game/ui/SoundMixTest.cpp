// The game's mix as a player hears it: the shipped sounds through the shipped
// category gains (every sound alone, as a phone's speaker plays it), and a
// whole bot round mixed headless into a recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SettingsStore.h"
#include "game/GameEntry.h"
#include "game/bot/Bot.h"
#include "game/content/SoundContent.h"
#include "game/core/SaveController.h"
#include "game/core/SaveGame.h"
#include "game/core/WinComboAdjuster.h"
#include "game/ui/SoundManager.h"
#include "support/AudioMeasure.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using namespace gumbrawl;
using engine::AudioClipPtr;
using testing_support::PhoneLoudness;

constexpr int kRate = 44100;

std::vector<float> Left(const std::vector<float>& stereo) {
    std::vector<float> mono(stereo.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = stereo[2 * i];
    return mono;
}

class SoundMix : public ::testing::Test {
protected:
    testing_support::TempFolder dir;
    testing_support::TestWorld tw;
    SoundManager* sound = nullptr;

    void SetUp() override {
        engine::SetPersistentDataPathOverride(dir.path());
        engine::SettingsStore::ResetDefault();
        tw.world().BeginBuild();
        sound = BuildSoundAndHaptics(nullptr);
        tw.world().EndBuild();
        sound->_musicSource->Stop();
    }
    void TearDown() override {
        engine::SettingsStore::ResetDefault();
        engine::SetPersistentDataPathOverride(std::nullopt);
    }
    engine::AudioMixer& mixer() { return tw.world().Service<engine::AudioSystem>().mixer(); }

    // The phone loudness of one sound played alone through the manager.
    double Loudness(const AudioClipPtr& clip) {
        sound->PlaySoundOnce(clip);
        return PhoneLoudness(Left(testing_support::Heard(mixer(), clip->frames() + kRate / 10)), kRate);
    }
};

TEST_F(SoundMix, NothingIsLouderThanTheRewardJinglesAndTheMusicSitsUnderTheEffects) {
    const double victory = Loudness(sound->VictorySound());
    const double defeat = Loudness(sound->DefeatSound());
    const double rewards = std::min(victory, defeat);
    double quietestEffect = 1e9;
    auto check = [&](const std::string& name, const AudioClipPtr& clip) {
        const double loudness = Loudness(clip);
        EXPECT_LT(loudness, rewards) << name << " against the quieter jingle";
        EXPECT_GT(loudness, rewards / 8) << name << " is still heard";
        quietestEffect = std::min(quietestEffect, loudness);
    };
    for (const auto& list : {sound->StepSounds(), sound->StrikeSounds(), sound->HitSounds()})
        for (size_t i = 0; i < list->sounds.size(); ++i) check(list->sounds[i]->name(), list->sounds[i]);
    check("click on", sound->ClickOnSound());
    check("click off", sound->ClickOffSound());

    sound->_musicSource->Play();
    const double music = PhoneLoudness(Left(testing_support::Heard(mixer(), 4 * kRate)), kRate);
    EXPECT_LT(music, quietestEffect) << "the music sits under every effect";
    EXPECT_GT(music, quietestEffect / 6) << "and is still heard";
}

// A whole round, headless, mixed by the null device into a recording: a
// fight's pile-ups never reach full scale, and once the round's sounds have
// ended the limiter lets go again.
TEST(SoundMixRound, ABusyRoundNeverReachesFullScaleAndTheLimiterRecovers) {
    testing_support::TempFolder dir;
    testing_support::TestWorld tw;
    std::vector<float> recording;
    recording.reserve(size_t(kRate) * 2 * 240);
    auto& audio = tw.world().Service<engine::AudioSystem>();
    audio.CaptureTo(&recording);
    SaveGame save = SaveGame::NewGame();
    save.levelSequence = {10, 4};  // a level with full lanes
    dir.Write("save", save.ToJSON());
    WinComboAdjuster::ResetForTests();
    GameOptions options;
    options.dataDir = dir.path();
    options.seed = 1;
    BootGame(tw.world(), options);
    const uint64_t before = audio.mixer().voicesStarted();
    Bot bot(tw.world(), {.seed = 1, .rounds = 1});
    for (int i = 0; i < 10 * 60 * 60 && !bot.Done(); ++i) {
        bot.BeforeStep();
        tw.Step();
    }
    ASSERT_TRUE(bot.Done());
    const uint64_t played = audio.mixer().voicesStarted() - before;
    const float lowestInTheRound = audio.mixer().lowestLimiterGain();
    // On the end screen, every effect at once (a pile-up no round makes), then
    // four seconds of the music alone.
    audio.mixer().ResetLimiterMeter();
    SoundManager* sound = SoundManager::Instance();
    for (const auto& list : {sound->StepSounds(), sound->StrikeSounds(), sound->HitSounds()})
        for (const auto& clip : list->sounds) sound->PlaySoundOnce(clip);
    sound->PlaySoundOnce(sound->VictorySound());
    tw.StepSeconds(4);
    audio.CaptureTo(nullptr);
    engine::SetPersistentDataPathOverride(std::nullopt);
    SaveController::_strSavepath.clear();
    engine::Time::SetTimeScale(1.0f);

    EXPECT_GT(played, 300u) << "a busy round";
    const float peak = testing_support::Peak(recording);
    EXPECT_LE(peak, engine::AudioLimiter::kCeiling + 1e-5f);
    EXPECT_LT(peak, 1.0f) << "no sample at full scale";
    double energy = 0;
    for (float s : recording) energy += double(s) * s;
    const double rmsDb = 10 * std::log10(energy / double(recording.size()));
    EXPECT_GT(rmsDb, -30.0) << "and not quiet either";
    EXPECT_GT(lowestInTheRound, 0.5f) << "the round's crowds only trim the mix";
    EXPECT_LT(audio.mixer().lowestLimiterGain(), 0.9f) << "the pile-up was held down";
    EXPECT_GT(audio.mixer().limiterGain(), 0.99f) << "and the limiter has let go after it";
}

}  // namespace
