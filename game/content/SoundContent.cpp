#include "game/content/SoundContent.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ui/HapticController.h"
#include "game/ui/SoundManager.h"

namespace gumbrawl {

using engine::GameObject;
using engine::SoundSynth;

namespace {
std::shared_ptr<RandomSound> Variants(engine::AudioClipPtr (*make)(int), int count) {
    auto list = std::make_shared<RandomSound>();
    for (int i = 0; i < count; ++i) list->sounds.push_back(make(i));
    list->Prepare();
    return list;
}

// The mix's headroom plan. Synthesised clips peak at 0.9; these gains keep a
// fight (a few strikes, a hit and the music together) under the limiter's
// ceiling, so it only trims the pile-ups. The reward chimes are the loudest
// moments: no other sound goes above them, and the music dips a little under
// them. A lane of identical hits keeps at most a few voices.
constexpr float kMusicGain = 0.4f;
constexpr float kMusicDuckGain = 0.6f;  // of its own gain, under a reward
constexpr float kInterfaceGain = 0.6f;
constexpr float kCombatGain = 0.75f;
constexpr float kRewardsGain = 0.85f;

unsigned Bit(engine::AudioCategory c) { return 1u << unsigned(c); }

void SetTheMix(engine::AudioMixer& mixer) {
    using engine::AudioCategory;
    mixer.SetCategory(AudioCategory::Music, {.gain = kMusicGain,
                                             .maxVoicesPerSound = 1,
                                             .duckGain = kMusicDuckGain,
                                             .duckedByMask = uint8_t(Bit(AudioCategory::Rewards))});
    mixer.SetCategory(AudioCategory::Interface, {.gain = kInterfaceGain, .maxVoicesPerSound = 2});
    mixer.SetCategory(AudioCategory::Combat, {.gain = kCombatGain, .maxVoicesPerSound = 3});
    mixer.SetCategory(AudioCategory::Rewards, {.gain = kRewardsGain, .maxVoicesPerSound = 2});
}
}  // namespace

SoundManager* BuildSoundAndHaptics(engine::Transform* managersRoot) {
    SetTheMix(engine::World::Current().Service<engine::AudioSystem>().mixer());
    auto* go = GameObject::Create("SoundManager", managersRoot);
    auto* effects = go->AddComponent<engine::AudioSource>();
    auto* musicGo = GameObject::Create("Music", go->transform());
    auto* music = musicGo->AddComponent<engine::AudioSource>();
    music->clip = SoundSynth::MusicLoop();
    music->loop = true;
    music->playOnAwake = true;
    music->category = engine::AudioCategory::Music;

    auto* sound = go->AddComponent<SoundManager>();
    sound->_audioSource = effects;
    sound->_musicSource = music;
    sound->_stepSounds = Variants(&SoundSynth::Footstep, 4);
    sound->_strikeSounds = Variants(&SoundSynth::Strike, 3);
    sound->_hitSounds = Variants(&SoundSynth::Hit, 3);
    sound->_clickOnSound = SoundSynth::ClickOn();
    sound->_clickOffSound = SoundSynth::ClickOff();
    sound->_victorySound = SoundSynth::Victory();
    sound->_defeatSound = SoundSynth::Defeat();

    GameObject::Create("HapticController", managersRoot)->AddComponent<HapticController>();
    return sound;
}

}  // namespace gumbrawl
