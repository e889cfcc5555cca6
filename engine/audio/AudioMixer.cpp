#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr size_t kVoiceSlots = 2 * size_t(AudioMixer::kMaxVoices);
constexpr float kDuckAttackSeconds = 0.08f;
constexpr float kDuckReleaseSeconds = 0.4f;

float Finite(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }
}  // namespace

AudioMixer::AudioMixer(int sampleRate)
    : _sampleRate(sampleRate > 0 ? sampleRate : 44100),
      _slew(1.0f / (kFadeSeconds * float(_sampleRate))),
      _limiter(_sampleRate) {
    _voices.reserve(kVoiceSlots);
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
    _groups[size_t(group)].volume = Finite(volume, 0.0f, 1.0f);
    _groups[size_t(group)].mute = mute;
}

void AudioMixer::SetCategory(AudioCategory category, const AudioCategoryMix& mix) {
    std::lock_guard lock(_mutex);
    AudioCategoryMix& m = _categories[size_t(category)].mix;
    m.gain = Finite(mix.gain, 0.0f, 1.0f);
    m.maxVoicesPerSound = std::clamp(mix.maxVoicesPerSound, 1, kMaxVoices);
    m.duckGain = Finite(mix.duckGain, 0.0f, 1.0f);
    m.duckedByMask = uint8_t(mix.duckedByMask & ~(1u << unsigned(category)));  // never under itself
}

uint32_t AudioMixer::Play(const AudioClipPtr& clip, int group, float volume, bool loop, AudioCategory category) {
    if (!clip || clip->frames() == 0) return 0;
    // A clip made on first use is made here, on the caller's thread, rather
    // than by the device's mix; a skipping null device never needs it.
    if (!skipOnly) clip->samples();
    std::lock_guard lock(_mutex);
    if (group < 0 || group >= int(_groups.size()) || !_groups[size_t(group)].used) group = 0;
    if (size_t(category) >= size_t(kAudioCategoryCount)) category = AudioCategory::Combat;
    volume = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    ++_started;
    uint32_t id = 0;
    if (!loop && Merge(clip, group, category, volume, id)) return id;
    MakeRoom(clip, category);
    Voice v;
    v.id = _nextVoice++;
    if (_nextVoice == 0) _nextVoice = 1;
    v.clip = clip;
    v.group = group;
    v.category = category;
    v.step = double(clip->sampleRate()) / double(_sampleRate);
    v.volume = v.loudestCopy = volume;
    v.loop = loop;
    v.started = _now;
    _voices.push_back(std::move(v));
    return _voices.back().id;
}

// The same clip started a moment ago sounds as one louder voice: two copies a
// few samples apart would only comb-filter and add up towards clipping.
bool AudioMixer::Merge(const AudioClipPtr& clip, int group, AudioCategory category, float volume, uint32_t& id) {
    const double justStarted = double(kMergeSeconds) * double(clip->sampleRate());
    for (Voice& v : _voices) {
        if (v.fading || v.loop || v.clip != clip || v.group != group || v.category != category) continue;
        if (v.position >= justStarted) continue;
        // Power sum, held to half again the loudest copy.
        v.loudestCopy = std::max(v.loudestCopy, volume);
        v.volume = std::min(std::sqrt(v.volume * v.volume + volume * volume), 1.5f * v.loudestCopy);
        id = v.id;
        return true;
    }
    return false;
}

// Starts the fade of the oldest voice heard that `which` picks.
template <typename Which> void AudioMixer::FadeOldest(Which which) {
    Voice* oldest = nullptr;
    for (Voice& v : _voices)
        if (!v.fading && which(v) && (!oldest || v.started < oldest->started)) oldest = &v;
    if (oldest) oldest->fading = true;
}

// Keeps the caps before a new voice starts: its clip's voices in its
// category, all voices heard, and the slots (fading voices hold one too).
void AudioMixer::MakeRoom(const AudioClipPtr& clip, AudioCategory category) {
    const int cap = _categories[size_t(category)].mix.maxVoicesPerSound;
    int sameSound = 0, heard = 0;
    for (const Voice& v : _voices)
        if (!v.fading) {
            ++heard;
            if (v.clip == clip && v.category == category) ++sameSound;
        }
    if (sameSound >= cap) {
        FadeOldest([&](const Voice& v) { return v.clip == clip && v.category == category; });
        --heard;
    }
    if (heard >= kMaxVoices) FadeOldest([](const Voice&) { return true; });
    if (_voices.size() < kVoiceSlots) return;
    // Every slot taken: the oldest fading voice (nearly silent already) goes now.
    auto oldest = _voices.end();
    for (auto it = _voices.begin(); it != _voices.end(); ++it)
        if (it->fading && (oldest == _voices.end() || it->started < oldest->started)) oldest = it;
    _voices.erase(oldest == _voices.end() ? _voices.begin() : oldest);
}

void AudioMixer::Stop(uint32_t voice) {
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices)
        if (v.id == voice) v.fading = true;
}

void AudioMixer::StopGroup(int group) {
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices)
        if (v.group == group) v.fading = true;
}

bool AudioMixer::IsPlaying(uint32_t voice) const {
    std::lock_guard lock(_mutex);
    return voice != 0 &&
           std::any_of(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice && !v.fading; });
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    _master = Finite(volume, 0.0f, 1.0f);
}

int AudioMixer::activeVoices() const {
    std::lock_guard lock(_mutex);
    return int(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return !v.fading; }));
}

uint64_t AudioMixer::voicesStarted() const {
    std::lock_guard lock(_mutex);
    return _started;
}

float AudioMixer::limiterGain() const {
    std::lock_guard lock(_mutex);
    return _limiter.gain();
}

float AudioMixer::lowestLimiterGain() const {
    std::lock_guard lock(_mutex);
    return _limiter.lowestGain();
}

void AudioMixer::ResetLimiterMeter() {
    std::lock_guard lock(_mutex);
    _limiter.ResetLowest();
}

void AudioMixer::Render(float* out, int frames) {
    std::lock_guard lock(_mutex);
    for (int done = 0; done < frames; done += kBlockFrames)
        RenderBlock(out + size_t(done) * 2, std::min(kBlockFrames, frames - done));
}

void AudioMixer::RenderBlock(float* out, int frames) {
    std::fill(out, out + size_t(frames) * 2, 0.0f);
    UpdateDucks(frames);
    for (Voice& v : _voices) MixVoice(v, out, frames);
    std::erase_if(_voices, [](const Voice& v) {
        return (v.fading && v.applied <= 0.0f) || (!v.loop && v.position >= double(v.clip->frames()));
    });
    _limiter.Process(out, frames);
    // The limiter keeps every frame under its ceiling; this only guards the device.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    _now += uint64_t(frames);
}

void AudioMixer::Skip(int frames) {
    // Nothing is heard: voices only move on by time (and end), as a mix would
    // move them; a fading voice is done at once.
    std::lock_guard lock(_mutex);
    if (frames <= 0) return;
    UpdateDucks(frames);
    for (Voice& v : _voices) {
        const double n = double(v.clip->frames());
        v.position += v.step * double(frames);
        if (v.loop && v.position >= n && n > 0) v.position = std::fmod(v.position, n);
        v.applied = -1;
    }
    std::erase_if(_voices,
                  [](const Voice& v) { return v.fading || (!v.loop && v.position >= double(v.clip->frames())); });
    _now += uint64_t(frames);
}

float AudioMixer::TargetGain(const Voice& v) const {
    const Group& g = _groups[size_t(v.group)];
    if (v.fading || g.mute) return 0.0f;
    const Category& c = _categories[size_t(v.category)];
    return v.volume * g.volume * c.mix.gain * c.duck * _master;
}

// A ducked category glides toward its duck gain while a voice of a category
// it sits under plays (quickly), and back to 1 after (slowly).
void AudioMixer::UpdateDucks(int frames) {
    unsigned playing = 0;
    for (const Voice& v : _voices)
        if (!v.fading) playing |= 1u << unsigned(v.category);
    for (Category& c : _categories) {
        const bool under = (playing & c.mix.duckedByMask) != 0;
        const float target = under ? c.mix.duckGain : 1.0f;
        const float seconds = target < c.duck ? kDuckAttackSeconds : kDuckReleaseSeconds;
        c.duck += (target - c.duck) * (1.0f - std::exp(-float(frames) / (seconds * float(_sampleRate))));
    }
}

namespace {
// The voice's sample at its position (linear interpolation between
// neighbours: resampling), moving it on; false once a one-shot has ended.
inline bool NextSample(double& position, double step, bool loop, const std::vector<float>& s, float& sample) {
    const double n = double(s.size());
    if (position >= n) {
        if (!loop) return false;
        position = std::fmod(position, n);
    }
    const size_t i = size_t(position);
    const float frac = float(position - double(i));
    const float a = s[i];
    const float b = i + 1 < s.size() ? s[i + 1] : (loop ? s[0] : 0.0f);
    sample = a + (b - a) * frac;
    position += step;
    return true;
}
}  // namespace

void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
    const float target = TargetGain(v);
    float gain = v.applied < 0 ? target : v.applied;  // a new voice starts at its gain
    const auto& s = v.clip->samples();
    int f = 0;
    float sample = 0;
    // Every gain change glides (a cut or a jump of gain is a click)...
    for (; f < frames && gain != target; ++f) {
        gain = target > gain ? std::min(target, gain + _slew) : std::max(target, gain - _slew);
        if (!NextSample(v.position, v.step, v.loop, s, sample)) break;
        out[2 * f] += sample * gain;
        out[2 * f + 1] += sample * gain;
    }
    v.applied = gain;
    if (gain == 0.0f && v.fading) return;
    // ...then the gain holds.
    for (; f < frames; ++f) {
        if (!NextSample(v.position, v.step, v.loop, s, sample)) break;
        out[2 * f] += sample * gain;
        out[2 * f + 1] += sample * gain;
    }
}

}  // namespace engine
