#pragma once
// A sound in memory: mono PCM float samples in [-1, 1] at a sample rate.
// Clips are immutable and shared (sources and the mixer hold them while they play).
// A clip may be made on first use: its length is known at once and its samples
// are made the first time they are read, so a game that is never heard (a
// headless run, a silent device) never makes them.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // Made on first use: `make` gives the samples (cut or padded to `frames`).
    AudioClip(std::string name, int sampleRate, int frames, std::function<std::vector<float>()> make);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    int frames() const { return _frames; }
    float length() const { return float(_frames) / float(_sampleRate); }
    // Makes the samples first if needed (safe from any thread).
    const std::vector<float>& samples() const;
    bool samplesMade() const { return !_make || _made; }

private:
    void Sanitise();
    std::string _name;
    int _sampleRate;
    int _frames = 0;
    mutable std::vector<float> _samples;
    std::function<std::vector<float>()> _make;
    mutable std::once_flag _once;
    mutable bool _made = false;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
