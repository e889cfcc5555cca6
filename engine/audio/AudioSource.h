#pragma once
// A sound emitter on an object: a clip played (optionally looping) and any
// number of overlapping one-shots, all under the source's volume and mute,
// which apply at once to what is already playing. Stops its sounds when
// disabled or destroyed. Works in any world (headless: the null device).
#include "engine/audio/AudioCategory.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;
    AudioCategory category = AudioCategory::Combat;  // where its sounds sit in the mix

    float volume() const { return _volume; }
    void SetVolume(float value);
    bool mute() const { return _mute; }
    void SetMute(bool value);

    void Play();  // restarts the clip
    void Stop();  // stops the clip and the one-shots
    bool isPlaying() const;
    // Plays a clip once over whatever already plays; several may overlap.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    // The same, in another category than the source's own.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale, AudioCategory oneShotCategory);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int Group();
    void Release();
    int _group = -1;
    uint32_t _voice = 0;
    float _volume = 1;
    bool _mute = false;
};

}  // namespace engine
