#pragma once
// Mixes playing voices into interleaved stereo float frames. Voices belong to
// groups (one per AudioSource) whose volume and mute apply to all of their
// voices, and to a category (music, interface, combat, rewards) whose gain,
// voice cap and ducking place them in the mix. The sum ends in a look-ahead
// limiter, so a crowd of sounds gets quieter instead of distorting.
//
// Nothing is ever cut: a stopped voice, a muted group and a voice pushed out
// by the caps glide to silence over a few milliseconds. Thread-safe: the
// device thread renders while the main thread starts and stops voices; the
// render path never allocates (the voice list keeps its room). Owned by
// AudioSystem.
#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioCategory.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLimiter.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int kMaxVoices = 64;  // heard at once; past this the oldest fades out
    // A voice of a clip started this soon after another of the same clip (in
    // the same group and category) joins it instead of doubling it.
    static constexpr float kMergeSeconds = 0.03f;
    static constexpr float kFadeSeconds = 0.008f;  // the glide of any gain change
    static constexpr int kBlockFrames = 256;       // ducks and caps move on once per block

    explicit AudioMixer(int sampleRate = 44100);
    int sampleRate() const { return _sampleRate; }

    int CreateGroup();
    void RemoveGroup(int group);  // stops its voices at once (the source is gone)
    void SetGroup(int group, float volume, bool mute);
    void SetCategory(AudioCategory category, const AudioCategoryMix& mix);

    // Starts a voice; returns its id (0 when nothing was started; a merged
    // voice returns the id of the voice it joined).
    uint32_t Play(const AudioClipPtr& clip, int group, float volume, bool loop,
                  AudioCategory category = AudioCategory::Combat);
    void Stop(uint32_t voice);  // fades it out
    void StopGroup(int group);  // fades its voices out
    bool IsPlaying(uint32_t voice) const;

    void SetMasterVolume(float volume);
    // Writes `frames` stereo frames (2 floats each), advancing every voice.
    void Render(float* interleavedStereo, int frames);
    // Advances every voice by `frames` without output (the null device).
    void Skip(int frames);
    // Set while only Skip runs (no device): clips made on first use stay unmade.
    bool skipOnly = false;

    int activeVoices() const;         // playing, not fading out
    uint64_t voicesStarted() const;   // all voices ever started (for tests and stats)
    float limiterGain() const;        // the limiter's gain on the last frame rendered (1: untouched)
    float lowestLimiterGain() const;  // its lowest since the last ResetLimiterMeter()
    void ResetLimiterMeter();

private:
    struct Voice {
        uint32_t id = 0;
        AudioClipPtr clip;
        int group = 0;
        AudioCategory category = AudioCategory::Combat;
        double position = 0;  // in clip frames
        double step = 1;      // clip frames per output frame
        float volume = 1;
        float loudestCopy = 1;  // the loudest single copy merged into it
        float applied = -1;     // the gain heard on the last frame (-1: not heard yet)
        uint64_t started = 0;   // the output frame it started at (older = smaller)
        bool loop = false;
        bool fading = false;  // stopped: glides to silence, then goes
    };
    struct Group {
        float volume = 1;
        bool mute = false;
        bool used = false;
    };
    struct Category {
        AudioCategoryMix mix;
        float duck = 1;  // the current duck gain, gliding toward its target
    };
    float TargetGain(const Voice& v) const;
    void UpdateDucks(int frames);
    void RenderBlock(float* out, int frames);
    void MixVoice(Voice& v, float* out, int frames);
    bool Merge(const AudioClipPtr& clip, int group, AudioCategory category, float volume, uint32_t& id);
    void MakeRoom(const AudioClipPtr& clip, AudioCategory category);
    template <typename Which> void FadeOldest(Which which);

    mutable std::mutex _mutex;
    int _sampleRate;
    float _slew;  // largest gain change per frame
    float _master = 1;
    std::vector<Voice> _voices;  // room for twice kMaxVoices, kept: fading voices need slots too
    std::vector<Group> _groups;
    std::array<Category, kAudioCategoryCount> _categories{};
    AudioLimiter _limiter;
    uint64_t _now = 0;  // output frames so far
    uint32_t _nextVoice = 1;
    uint64_t _started = 0;
};

}  // namespace engine
