/*
 * Builds two objects under the managers' root: the sound manager, with one source for effects and
 * a looping music source on a child object, and the haptic controller. Clips come from SoundSynth
 * and are written straight into the manager's fields, so the caller gets it back already filled.
 */
#include "game/content/SoundContent.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "game/ui/HapticController.h"
#include "game/ui/SoundManager.h"

namespace gumbrawl {

using engine::GameObject;
using engine::SoundSynth;

namespace {
// Calls the generator with 0 to count - 1 and keeps the results in one list: a count of 4 for
// footsteps asks for variants 0, 1, 2 and 3.
std::shared_ptr<RandomSound> Variants(engine::AudioClipPtr (*make)(int), int count) {
    auto list = std::make_shared<RandomSound>();
    for (int i = 0; i < count; ++i) list->sounds.push_back(make(i));
    return list;
}
}  // namespace

SoundManager* BuildSoundAndHaptics(engine::Transform* managersRoot) {
    auto* go = GameObject::Create("SoundManager", managersRoot);
    auto* effects = go->AddComponent<engine::AudioSource>();
    auto* musicGo = GameObject::Create("Music", go->transform());
    auto* music = musicGo->AddComponent<engine::AudioSource>();
    music->clip = SoundSynth::MusicLoop();
    music->loop = true;
    music->playOnAwake = true;
    music->SetVolume(0.45f);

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
