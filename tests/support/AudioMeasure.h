#pragma once
// Listening aids for audio tests: what a mixer lets out once its look-ahead
// and gain glides have passed, the peak of a mix, the energy of a mono signal
// in frequency bands (an FFT of the whole signal), and the loudness a phone
// speaker gives it (a 300 Hz high-pass, then the loudest 50 ms).
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace testing_support {

// The next `frames` stereo frames heard: what was playing when called, after
// the limiter's delay (the frames rendered meanwhile are dropped).
inline std::vector<float> Heard(engine::AudioMixer& mixer, int frames) {
    std::vector<float> out(size_t(frames + engine::AudioLimiter::latency()) * 2);
    mixer.Render(out.data(), frames + engine::AudioLimiter::latency());
    out.erase(out.begin(), out.begin() + engine::AudioLimiter::latency() * 2);
    return out;
}

// The left sample heard once every gain glide has ended (a fade's length and the delay on).
inline float Settled(engine::AudioMixer& mixer) {
    const int fade = int(engine::AudioMixer::kFadeSeconds * float(mixer.sampleRate())) + 1;
    return Heard(mixer, fade)[size_t(2 * (fade - 1))];
}

inline float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// Energy of `mono` between each pair of neighbouring edges (Hz).
inline std::vector<double> BandEnergies(const std::vector<float>& mono, int rate, const std::vector<double>& edges) {
    size_t n = 1;
    while (n < mono.size()) n <<= 1;
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < mono.size(); ++i) x[i] = mono[i];
    // Iterative radix-2 FFT.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto a = x[i + k], b = x[i + k + len / 2] * wk;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
    std::vector<double> bands(edges.size() - 1, 0.0);
    for (size_t k = 1; k < n / 2; ++k) {
        const double hz = double(k) * rate / double(n);
        for (size_t b = 0; b + 1 < edges.size(); ++b)
            if (hz >= edges[b] && hz < edges[b + 1]) bands[b] += std::norm(x[k]);
    }
    return bands;
}

// The RMS of the loudest 50 ms of `mono` after a second-order 300 Hz
// high-pass: what a phone's speaker makes of it.
inline double PhoneLoudness(const std::vector<float>& mono, int rate) {
    const double w = 2.0 * std::numbers::pi * 300.0 / rate, q = std::sqrt(0.5);
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    const double b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    std::vector<double> y(mono.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < mono.size(); ++i) {
        const double x0 = mono[i];
        y[i] = b0 * x0 + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x0, y2 = y1, y1 = y[i];
    }
    const size_t window = size_t(rate / 20);
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        sum += y[i] * y[i];
        if (i >= window) sum -= y[i - window] * y[i - window];
        loudest = std::max(loudest, sum);
    }
    return std::sqrt(loudest / double(window));
}

}  // namespace testing_support
