#pragma once
// Mixes playing voices into interleaved stereo float frames. Voices belong to
// groups (one per AudioSource) whose volume and mute apply at once to all of
// their voices. Thread-safe: the device thread renders while the main thread
// starts and stops voices. Owned by AudioSystem.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int kMaxVoices = 64;  // past this the oldest voice is dropped

    explicit AudioMixer(int sampleRate = 44100);
    int sampleRate() const { return _sampleRate; }

    int CreateGroup();
    void RemoveGroup(int group);  // stops its voices
    void SetGroup(int group, float volume, bool mute);

    // Starts a voice; returns its id (0 when nothing was started).
    uint32_t Play(const AudioClipPtr& clip, int group, float volume, bool loop);
    void Stop(uint32_t voice);
    void StopGroup(int group);
    bool IsPlaying(uint32_t voice) const;

    void SetMasterVolume(float volume);
    // Writes `frames` stereo frames (2 floats each), advancing every voice.
    void Render(float* interleavedStereo, int frames);
    // Advances every voice by `frames` without output (the null device).
    void Skip(int frames);
    // Set while only Skip runs (no device): clips made on first use stay unmade.
    bool skipOnly = false;

    int activeVoices() const;
    uint64_t voicesStarted() const;  // all voices ever started (for tests and stats)

private:
    struct Voice {
        uint32_t id = 0;
        AudioClipPtr clip;
        int group = 0;
        double position = 0;  // in clip frames
        double step = 1;      // clip frames per output frame
        float volume = 1;
        bool loop = false;
    };
    struct Group {
        float volume = 1;
        bool mute = false;
        bool used = false;
    };
    void RenderLocked(float* out, int frames);

    mutable std::mutex _mutex;
    int _sampleRate;
    float _master = 1;
    std::vector<Voice> _voices;
    std::vector<Group> _groups;
    uint32_t _nextVoice = 1;
    uint64_t _started = 0;
};

}  // namespace engine
