/*
 * Funnels effects through PlaySoundOnce, where the sound switch is checked, and keeps the music's
 * mute in step with the same switch. SetIsSoundAllowed updates the field before it mutes, notifies
 * and saves, so listeners already see the new state.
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

void SoundManager::Start() { ApplyMusicMute(); }

void SoundManager::SetIsSoundAllowed(bool value) {
    isSoundAllowed = value;
    ApplyMusicMute();
    OnSoundAllowedStateChange.Invoke(value);
    SaveState(value);
}

void SoundManager::ApplyMusicMute() {
    if (_musicSource) _musicSource->SetMute(!isSoundAllowed);
}

void SoundManager::SaveState(bool state) { engine::SettingsStore::Default().SetInt(SoundAllowedKey, state ? 1 : 0); }

void SoundManager::PlaySoundOnce(const engine::AudioClipPtr& sound) {
    if (!isSoundAllowed || !sound || !_audioSource) return;
    _audioSource->PlayOneShot(sound);
}

void SoundManager::PlaySoundOnceDelayed(engine::AudioClipPtr sound, float delay) {
    StartRoutine(PlayAfter(std::move(sound), delay));
}

// Both parameters are taken by value, so the routine keeps its own clip through the wait instead
// of a reference to the caller's.
engine::Routine SoundManager::PlayAfter(engine::AudioClipPtr sound, float delay) {
    co_await engine::WaitForSeconds(delay);
    PlaySoundOnce(sound);
}

void SoundManager::PlayClick(bool isOn) { PlaySoundOnce(isOn ? _clickOnSound : _clickOffSound); }

void SoundManager::PlayNext(const std::shared_ptr<RandomSound>& list) {
    // GetSound runs before the switch is checked, so the shared order advances even while sound is
    // off.
    if (list) PlaySoundOnce(list->GetSound());
}

void SoundManager::PlayStep() { PlayNext(_stepSounds); }
void SoundManager::PlayStrike() { PlayNext(_strikeSounds); }
void SoundManager::PlayHit() { PlayNext(_hitSounds); }

}  // namespace gumbrawl
