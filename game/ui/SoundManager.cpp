/*
 * Plays effects on one source and carries the sound switch to the sources, the listeners and the
 * settings store. Requests without a category get one from CategoryOf, and all end in the
 * two-argument PlaySoundOnce, which drops the sound while the switch is off.
 */
#include "game/ui/SoundManager.h"

#include "engine/core/Awaitables.h"
#include "engine/platform/SettingsStore.h"

namespace gumbrawl {

SoundManager::SoundManager() {
    OnSoundAllowedStateChange.Add([](bool) {});
}

void SoundManager::SingletonAwake() {
    SetIsSoundAllowed(engine::SettingsStore::Default().GetInt(SoundAllowedKey, 1) != 0);
}

void SoundManager::Start() { ApplyMute(); }

void SoundManager::SetIsSoundAllowed(bool value) {
    // The flag and the mutes change before the event, so a listener already finds the new state.
    isSoundAllowed = value;
    ApplyMute();
    OnSoundAllowedStateChange.Invoke(value);
    SaveState(value);
}

// Off silences everything at once: the music, and the effects still ringing.
void SoundManager::ApplyMute() {
    if (_musicSource) _musicSource->SetMute(!isSoundAllowed);
    if (_audioSource) _audioSource->SetMute(!isSoundAllowed);
}

void SoundManager::SaveState(bool state) { engine::SettingsStore::Default().SetInt(SoundAllowedKey, state ? 1 : 0); }

void SoundManager::PlaySoundOnce(const engine::AudioClipPtr& sound) { PlaySoundOnce(sound, CategoryOf(sound)); }

void SoundManager::PlaySoundOnce(const engine::AudioClipPtr& sound, engine::AudioCategory category) {
    if (!isSoundAllowed || !sound || !_audioSource) return;
    _audioSource->PlayOneShot(sound, 1, category);
}

engine::AudioCategory SoundManager::CategoryOf(const engine::AudioClipPtr& sound) const {
    // Clips are matched by pointer. The null check matters because an unset field would otherwise
    // equal a null sound.
    if (sound && (sound == _victorySound || sound == _defeatSound)) return engine::AudioCategory::Rewards;
    if (sound && (sound == _clickOnSound || sound == _clickOffSound)) return engine::AudioCategory::Interface;
    return engine::AudioCategory::Combat;
}

void SoundManager::PlaySoundOnceDelayed(engine::AudioClipPtr sound, float delay) {
    StartRoutine(PlayAfter(std::move(sound), delay));
}

// The clip is taken by value so that the routine owns it through the wait; a reference could
// dangle by then.
engine::Routine SoundManager::PlayAfter(engine::AudioClipPtr sound, float delay) {
    co_await engine::WaitForSeconds(delay);
    PlaySoundOnce(sound);
}

void SoundManager::PlayClick(bool isOn) { PlaySoundOnce(isOn ? _clickOnSound : _clickOffSound); }

void SoundManager::PlayNext(const std::shared_ptr<RandomSound>& list) {
    // GetSound runs before the switch is checked, so a shuffled list moves on even while sound is
    // off.
    if (list) PlaySoundOnce(list->GetSound());
}

void SoundManager::PlayStep() { PlayNext(_stepSounds); }
void SoundManager::PlayStrike() { PlayNext(_strikeSounds); }
void SoundManager::PlayHit() { PlayNext(_hitSounds); }

}  // namespace gumbrawl
