#pragma once
// Plays every sound effect through one shared effects source, mutes the music
// (and what the effects source still plays) while sound is off and hands out
// varied steps, strikes and hits. Each effect goes to its place in the mix:
// clicks to the interface, steps, strikes and hits to combat, the victory and
// defeat jingles to rewards. Keeps the sound switch in the settings store
// ("SoundAllowed"). Boot-scene singleton.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "game/core/MonoPseudoSingleton.h"
#include "game/ui/RandomSound.h"

namespace gumbrawl {

class SoundManager : public MonoPseudoSingleton<SoundManager> {
public:
    static constexpr const char* SoundAllowedKey = "SoundAllowed";

    SoundManager();

    // Scene wiring (set by the content builder).
    std::shared_ptr<RandomSound> _stepSounds, _strikeSounds, _hitSounds;
    engine::AudioClipPtr _defeatSound, _victorySound, _clickOnSound, _clickOffSound;
    engine::Ref<engine::AudioSource> _audioSource;  // effects
    engine::Ref<engine::AudioSource> _musicSource;  // may be none

    // Raised with the new state on every change of the switch.
    engine::Event<bool> OnSoundAllowedStateChange;
    bool isSoundAllowed = true;

    bool IsSoundAllowed() const { return isSoundAllowed; }
    bool IsMusicAllowed() const { return isSoundAllowed; }
    // Stores, mutes or unmutes the music, raises the event and saves.
    void SetIsSoundAllowed(bool value);

    // Plays once on the effects source while sound is allowed; overlaps.
    void PlaySoundOnce(const engine::AudioClipPtr& sound);
    // The same in a chosen category (a reward chime the manager does not hold).
    void PlaySoundOnce(const engine::AudioClipPtr& sound, engine::AudioCategory category);
    // Where one of the manager's sounds sits in the mix (any other: combat).
    engine::AudioCategory CategoryOf(const engine::AudioClipPtr& sound) const;
    // After `delay` seconds of game time; the switch is read when it plays.
    void PlaySoundOnceDelayed(engine::AudioClipPtr sound, float delay);
    void PlayClick(bool isOn);
    void PlayStep();
    void PlayStrike();
    void PlayHit();
    void SaveState(bool state);

    const std::shared_ptr<RandomSound>& StepSounds() const { return _stepSounds; }
    const std::shared_ptr<RandomSound>& StrikeSounds() const { return _strikeSounds; }
    const std::shared_ptr<RandomSound>& HitSounds() const { return _hitSounds; }
    const engine::AudioClipPtr& DefeatSound() const { return _defeatSound; }
    const engine::AudioClipPtr& VictorySound() const { return _victorySound; }
    const engine::AudioClipPtr& ClickOnSound() const { return _clickOnSound; }
    const engine::AudioClipPtr& ClickOffSound() const { return _clickOffSound; }

protected:
    // On creation: reads "SoundAllowed" (missing = on) and writes it back.
    void SingletonAwake() override;
    // First frame: applies the music mute again (the music may start late).
    void Start() override;

private:
    // PlaySoundOnceDelayed's wait (a routine frame from the recycled pool, no heap callback).
    engine::Routine PlayAfter(engine::AudioClipPtr sound, float delay);
    void ApplyMute();
    void PlayNext(const std::shared_ptr<RandomSound>& list);
};

}  // namespace gumbrawl
