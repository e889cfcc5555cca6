// The limiter at the end of the mix, fed frame by frame so every gain it
// applies is seen: nothing leaves above the ceiling, the gain never jumps
// (a jump is a click), quiet audio passes untouched, and after a burst the
// gain comes back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <vector>

#include "engine/audio/AudioLimiter.h"

namespace {

using engine::AudioLimiter;

constexpr int kRate = 44100;

// `voices` sines of amplitude `level` each (spread over the range of a fight's
// pitches), for `seconds`, then `silence` seconds of nothing.
std::vector<float> Voices(int voices, float level, float seconds, float silence = 0) {
    const size_t loud = size_t(seconds * kRate), total = loud + size_t(silence * kRate);
    std::vector<float> stereo(total * 2, 0.0f);
    for (size_t f = 0; f < loud; ++f) {
        float sum = 0;
        for (int v = 0; v < voices; ++v)
            sum += level *
                   std::sin(2 * std::numbers::pi_v<float> * (220.0f + 97.0f * float(v)) * float(f) / kRate + float(v));
        stereo[2 * f] = sum;
        stereo[2 * f + 1] = sum * 0.9f;
    }
    return stereo;
}

struct LimiterCase {
    const char* name;
    std::function<std::vector<float>()> input;
    bool touched;            // the gain must go below 1
    float lowestAtLeast;     // ...but no lower than this
    float finalGainAtLeast;  // at the end of the input
};

void PrintTo(const LimiterCase& c, std::ostream* os) { *os << c.name; }

class Limiter : public ::testing::TestWithParam<LimiterCase> {};

TEST_P(Limiter, KeepsUnderTheCeilingWithoutJumpsAndRecovers) {
    const LimiterCase& c = GetParam();
    const std::vector<float> in = c.input();
    std::vector<float> out = in;
    AudioLimiter limiter(kRate);
    float previousGain = 1, largestJump = 0, peakOut = 0;
    for (size_t f = 0; f * 2 < out.size(); ++f) {
        limiter.Process(&out[2 * f], 1);
        largestJump = std::max(largestJump, std::abs(limiter.gain() - previousGain));
        previousGain = limiter.gain();
        peakOut = std::max({peakOut, std::abs(out[2 * f]), std::abs(out[2 * f + 1])});
    }
    EXPECT_LE(peakOut, AudioLimiter::kCeiling + 1e-5f);
    // The gain glides down across the look-ahead: one frame moves it by at most its share.
    EXPECT_LE(largestJump, (1.0f - limiter.lowestGain()) / float(AudioLimiter::kLookAhead) + 1e-5f);
    if (c.touched) {
        EXPECT_LT(limiter.lowestGain(), 0.99f);
    } else {
        EXPECT_FLOAT_EQ(limiter.lowestGain(), 1.0f);
    }
    EXPECT_GE(limiter.lowestGain(), c.lowestAtLeast) << "the gain only goes as low as the loudest frame needs";
    EXPECT_GE(limiter.gain(), c.finalGainAtLeast);
    // Untouched, the output is the input delayed by the latency, sample for sample.
    if (!c.touched) {
        for (size_t i = 0; i + 2 * AudioLimiter::latency() < out.size(); ++i)
            ASSERT_FLOAT_EQ(out[i + 2 * AudioLimiter::latency()], in[i]) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Limiter,
    ::testing::Values(LimiterCase{"OneQuietVoice", [] { return Voices(1, 0.5f, 0.5f); }, false, 1.0f, 1.0f},
                      // One voice twice too loud: the gain settles at what it needs, not lower.
                      LimiterCase{"OneLoudVoice", [] { return Voices(1, 1.8f, 0.5f); }, true,
                                  AudioLimiter::kCeiling / 1.8f - 0.01f, AudioLimiter::kCeiling / 1.8f - 0.01f},
                      LimiterCase{"ManyVoices", [] { return Voices(12, 0.3f, 0.5f); }, true, 0.1f, 0.1f},
                      // A 60 ms pile-up, then a second of silence: the gain is back to 1.
                      LimiterCase{"ABurstThenSilence", [] { return Voices(10, 0.5f, 0.06f, 1.0f); }, true, 0.1f,
                                  0.999f},
                      LimiterCase{"ALoneSpike",
                                  [] {
                                      auto s = Voices(1, 0.2f, 0.3f);
                                      s[2 * 5000] = 4.0f;
                                      return s;
                                  },
                                  true, AudioLimiter::kCeiling / 4.0f - 0.01f, 0.7f}),
    [](const ::testing::TestParamInfo<LimiterCase>& info) { return std::string(info.param.name); });

}  // namespace
