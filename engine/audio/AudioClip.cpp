/*
 * Holds a clip's samples, given up front or made by a function at the first samples() call. The
 * frame count is fixed at construction either way. Both routes replace non-finite samples with
 * silence.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace engine {

// The length is read before the vector is moved from, because _frames is declared ahead of
// _samples.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _frames(int(samples.size())), _samples(std::move(samples)) {
    if (sampleRate <= 0) throw std::invalid_argument("audio clip '" + _name + "': sample rate must be above 0");
    Sanitise();
}

AudioClip::AudioClip(std::string name, int sampleRate, int frames, std::function<std::vector<float>()> make)
    : _name(std::move(name)), _sampleRate(sampleRate), _frames(frames < 0 ? 0 : frames), _make(std::move(make)) {
    if (sampleRate <= 0) throw std::invalid_argument("audio clip '" + _name + "': sample rate must be above 0");
}

const std::vector<float>& AudioClip::samples() const {
    if (_make)
        std::call_once(_once, [this] {
            _samples = _make();
            // Holds the maker to the promised frames(), which voices may already have been timed
            // by.
            _samples.resize(size_t(_frames), 0.0f);
            const_cast<AudioClip*>(this)->Sanitise();
            _made = true;
        });
    return _samples;
}

void AudioClip::Sanitise() {
    for (float& s : _samples)
        if (!std::isfinite(s)) s = 0;  // a bad sample must not poison the mix
}

}  // namespace engine
