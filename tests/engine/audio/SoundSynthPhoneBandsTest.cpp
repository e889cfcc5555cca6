// The synthesised effects as a phone plays them: tiny speakers give almost
// nothing below 300 Hz, so every effect must carry its character above it,
// and the families (steps, strikes, hits, clicks, jingles) must still tell
// apart there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/SoundSynth.h"
#include "support/AudioMeasure.h"

namespace {

using namespace engine;

const std::vector<double> kPhoneBands = {300, 600, 1200, 2400, 4800, 9600, 22050};

struct Effect {
    const char* name;
    AudioClipPtr clip;
};

std::vector<Effect> Effects() {
    return {{"footstep", SoundSynth::Footstep(0)}, {"footstep 3", SoundSynth::Footstep(3)},
            {"strike", SoundSynth::Strike(0)},     {"strike 2", SoundSynth::Strike(2)},
            {"hit", SoundSynth::Hit(0)},           {"hit 2", SoundSynth::Hit(2)},
            {"click on", SoundSynth::ClickOn()},   {"click off", SoundSynth::ClickOff()},
            {"victory", SoundSynth::Victory()},    {"defeat", SoundSynth::Defeat()}};
}

// Each band's share of the energy above 300 Hz.
std::vector<double> PhoneProfile(const AudioClipPtr& clip) {
    auto bands = testing_support::BandEnergies(clip->samples(), clip->sampleRate(), kPhoneBands);
    double total = 0;
    for (double e : bands) total += e;
    for (double& e : bands) e = total > 0 ? e / total : 0;
    return bands;
}

std::string Describe(const std::vector<double>& profile) {
    std::string s;
    for (double p : profile) s += std::to_string(int(std::lround(p * 100))) + "% ";
    return s;
}

TEST(SoundSynthPhoneBands, EveryEffectIsMostlyAbove300Hz) {
    for (const Effect& e : Effects()) {
        const auto all = testing_support::BandEnergies(e.clip->samples(), e.clip->sampleRate(), {20, 300, 22050});
        const double above = all[1] / (all[0] + all[1]);
        EXPECT_GT(above, 0.6) << e.name << ": " << int(above * 100) << "% above 300 Hz";
    }
}

TEST(SoundSynthPhoneBands, FamiliesSoundApartOnAPhone) {
    const Effect families[] = {{"footstep", SoundSynth::Footstep(0)}, {"strike", SoundSynth::Strike(0)},
                               {"hit", SoundSynth::Hit(0)},           {"click on", SoundSynth::ClickOn()},
                               {"victory", SoundSynth::Victory()},    {"defeat", SoundSynth::Defeat()}};
    for (size_t i = 0; i < std::size(families); ++i)
        for (size_t j = i + 1; j < std::size(families); ++j) {
            const auto a = PhoneProfile(families[i].clip), b = PhoneProfile(families[j].clip);
            double distance = 0;  // L1 distance of the band shares: 0 alike, 2 nothing shared
            for (size_t k = 0; k < a.size(); ++k) distance += std::abs(a[k] - b[k]);
            EXPECT_GT(distance, 0.5) << families[i].name << " [" << Describe(a) << "] vs " << families[j].name << " ["
                                     << Describe(b) << "]";
        }
}

}  // namespace
