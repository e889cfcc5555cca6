#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _samples(std::move(samples)) {
    if (sampleRate <= 0) throw std::invalid_argument("audio clip '" + _name + "': sample rate must be above 0");
    for (float& s : _samples)
        if (!std::isfinite(s)) s = 0;  // a bad sample must not poison the mix
}

}  // namespace engine
