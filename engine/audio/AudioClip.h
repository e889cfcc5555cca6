#pragma once
// A sound in memory: mono PCM float samples in [-1, 1] at a sample rate.
// Clips are immutable and shared (sources and the mixer hold them while they play).
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    int frames() const { return int(_samples.size()); }
    float length() const { return float(_samples.size()) / float(_sampleRate); }
    const std::vector<float>& samples() const { return _samples; }

private:
    std::string _name;
    int _sampleRate;
    std::vector<float> _samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
