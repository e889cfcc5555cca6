/*
 * Plays a clip and overlapping one-shots through a mixer group that belongs to one source. The
 * group is made on the first play; until then volume and mute are only stored, and they are handed
 * over once it exists. While _group is below 0 or _voice is 0 there is nothing to control, so the
 * calls that need them return early.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

namespace {
AudioMixer* Mixer() {
    World* w = World::CurrentOrNull();
    return w ? &w->Service<AudioSystem>().mixer() : nullptr;
}
}  // namespace

AudioSource::~AudioSource() { Release(); }

int AudioSource::Group() {
    if (_group < 0) {
        if (AudioMixer* m = Mixer()) {
            _group = m->CreateGroup();
            m->SetGroup(_group, _volume, _mute);
        }
    }
    return _group;
}

// OnDestroy and the destructor both come here; the reset to -1 makes the second call do nothing.
void AudioSource::Release() {
    if (_group < 0) return;
    // At world teardown the service may already be gone; then nothing plays anyway.
    if (World* w = World::CurrentOrNull())
        if (auto* audio = w->FindService<AudioSystem>()) audio->mixer().RemoveGroup(_group);
    _group = -1;
    _voice = 0;
}

void AudioSource::SetVolume(float value) {
    _volume = value < 0 ? 0 : (value > 1 ? 1 : value);
    if (_group >= 0)
        if (AudioMixer* m = Mixer()) m->SetGroup(_group, _volume, _mute);
}

void AudioSource::SetMute(bool value) {
    _mute = value;
    if (_group >= 0)
        if (AudioMixer* m = Mixer()) m->SetGroup(_group, _volume, _mute);
}

void AudioSource::Play() {
    const int g = Group();
    AudioMixer* m = Mixer();
    if (!m || g < 0) return;
    // Stop comes before Play because Merge passes over fading voices, so a quick restart gets a
    // voice of its own. In the other order Play could return the old voice's id, and Stop would
    // then fade the new sound.
    if (_voice) m->Stop(_voice);
    // Volume 1, since the group already applies the source's volume.
    _voice = m->Play(clip, g, 1, loop, category);
}

void AudioSource::Stop() {
    if (_group < 0) return;
    if (AudioMixer* m = Mixer()) m->StopGroup(_group);
    _voice = 0;
}

bool AudioSource::isPlaying() const {
    if (_voice == 0) return false;
    World* w = World::CurrentOrNull();
    auto* audio = w ? w->FindService<AudioSystem>() : nullptr;
    return audio && audio->mixer().IsPlaying(_voice);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    PlayOneShot(oneShot, volumeScale, category);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale, AudioCategory oneShotCategory) {
    const int g = Group();
    if (AudioMixer* m = Mixer(); m && g >= 0) m->Play(oneShot, g, volumeScale, false, oneShotCategory);
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Release(); }

}  // namespace engine
