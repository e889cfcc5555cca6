/*
 * Keeps a list of playing voices, each a clip with a fractional read position, and moves them on
 * by either mixing or skipping. Play adds a voice, and Render or Skip advances it and drops it
 * once a non-looping clip runs out. A voice refers to its group by index, so gain changes reach it
 * in the next mix. One mutex guards voices, groups and master volume between the controlling and
 * rendering threads.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int sampleRate) : _sampleRate(sampleRate > 0 ? sampleRate : 44100) {
    // This slot is permanent: CreateGroup searches from 1 and RemoveGroup refuses 0, so Play can
    // fall back to it.
    _groups.push_back({1, false, true});  // group 0: sounds without a source
}

int AudioMixer::CreateGroup() {
    std::lock_guard lock(_mutex);
    // Freed slots are reused, never erased, because group ids are indices into this vector and
    // erasing would shift the others.
    for (size_t i = 1; i < _groups.size(); ++i)
        if (!_groups[i].used) {
            _groups[i] = {1, false, true};
            return int(i);
        }
    _groups.push_back({1, false, true});
    return int(_groups.size()) - 1;
}

void AudioMixer::RemoveGroup(int group) {
    std::lock_guard lock(_mutex);
    if (group <= 0 || group >= int(_groups.size())) return;
    _groups[size_t(group)].used = false;
    // Voices go with their group, or a later owner of the reused slot would inherit them.
    std::erase_if(_voices, [group](const Voice& v) { return v.group == group; });
}

void AudioMixer::SetGroup(int group, float volume, bool mute) {
    std::lock_guard lock(_mutex);
    if (group < 0 || group >= int(_groups.size())) return;
    _groups[size_t(group)].volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    _groups[size_t(group)].mute = mute;
}

uint32_t AudioMixer::Play(const AudioClipPtr& clip, int group, float volume, bool loop) {
    // Turning away empty clips also keeps the clip length above zero where a looping voice wraps
    // with fmod.
    if (!clip || clip->frames() == 0) return 0;
    // A clip made on first use is made here, on the caller's thread, rather
    // than by the device's mix; a skipping null device never needs it.
    if (!skipOnly) clip->samples();
    // Locked only after the samples exist, so slow synthesis does not hold up a render waiting for
    // the mutex.
    std::lock_guard lock(_mutex);
    if (group < 0 || group >= int(_groups.size()) || !_groups[size_t(group)].used) group = 0;
    // Voices are appended in start order, so the front one is the oldest.
    if (int(_voices.size()) >= kMaxVoices) _voices.erase(_voices.begin());
    Voice v;
    v.id = _nextVoice++;
    // After the counter wraps, 0 is skipped because it means that nothing was started.
    if (_nextVoice == 0) _nextVoice = 1;
    v.clip = clip;
    v.group = group;
    // A 22050 Hz clip in a 44100 Hz mixer steps 0.5, so each clip sample spans two output frames.
    v.step = double(clip->sampleRate()) / double(_sampleRate);
    v.volume = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    v.loop = loop;
    _voices.push_back(std::move(v));
    ++_started;
    return _voices.back().id;
}

void AudioMixer::Stop(uint32_t voice) {
    std::lock_guard lock(_mutex);
    std::erase_if(_voices, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopGroup(int group) {
    std::lock_guard lock(_mutex);
    std::erase_if(_voices, [group](const Voice& v) { return v.group == group; });
}

bool AudioMixer::IsPlaying(uint32_t voice) const {
    std::lock_guard lock(_mutex);
    return voice != 0 && std::any_of(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _master = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

int AudioMixer::activeVoices() const {
    std::lock_guard lock(_mutex);
    return int(_voices.size());
}

uint64_t AudioMixer::voicesStarted() const {
    std::lock_guard lock(_mutex);
    return _started;
}

void AudioMixer::Render(float* out, int frames) {
    std::lock_guard lock(_mutex);
    RenderLocked(out, frames);
}

void AudioMixer::Skip(int frames) {
    // Nothing is heard: voices only move on by time (and end), as a mix would move them.
    std::lock_guard lock(_mutex);
    if (frames <= 0) return;
    for (Voice& v : _voices) {
        const double n = double(v.clip->frames());
        v.position += v.step * double(frames);
        // The remainder keeps the loop in time: position 250 in a 100-frame clip becomes 50, not
        // 0.
        if (v.loop && v.position >= n && n > 0) v.position = std::fmod(v.position, n);
    }
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.position >= double(v.clip->frames()); });
}

void AudioMixer::RenderLocked(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    for (Voice& v : _voices) {
        const Group& g = _groups[size_t(v.group)];
        // A muted voice still runs through the loop below at zero gain, so unmuting picks it up
        // where it would have been.
        const float gain = g.mute ? 0.0f : v.volume * g.volume * _master;
        const auto& s = v.clip->samples();
        const double n = double(s.size());
        for (int f = 0; f < frames; ++f) {
            if (v.position >= n) {
                if (!v.loop) break;
                v.position = std::fmod(v.position, n);
            }
            // Linear interpolation between neighbouring samples (resampling).
            const size_t i = size_t(v.position);
            const float frac = float(v.position - double(i));
            const float a = s[i];
            // Past the last sample a loop blends into its first one, while a one-shot blends
            // towards silence.
            const float b = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
            const float sample = (a + (b - a) * frac) * gain;
            out[2 * f] += sample;
            out[2 * f + 1] += sample;
            v.position += v.step;
        }
    }
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.position >= double(v.clip->samples().size()); });
    // Clamped once after summing, since several loud voices together can exceed the range.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
