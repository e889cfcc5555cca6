/*
 * Synthesises short effects, two jingles and a music loop from swept tones and filtered noise.
 * Each recipe layers AddTone and AddNoise calls into one buffer, adding to what is there and
 * growing it as needed. Recipe runs the body once just to learn its length, then hands it to a
 * clip that runs it again for the real samples. Both runs must give the same length, so a body
 * should depend only on what it captured.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <unordered_map>

namespace engine {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

size_t Samples(float seconds) { return size_t(std::max(0.0f, seconds) * float(SoundSynth::kRate)); }

// Attack-then-exponential-decay envelope at time t (seconds).
float Envelope(float t, float attack, float decay) {
    // Rises linearly to 1, then falls by a factor of e every decay seconds. With attack 0.001 and
    // decay 0.018 the level at 0.019 s is about 0.37. The floor on decay avoids a division by
    // zero.
    if (attack > 0 && t < attack) return t / attack;
    return std::exp(-(t - attack) / std::max(decay, 1e-4f));
}

float Midi(int note) { return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f); }

// While set, the building blocks only size their output: a recipe run this
// way tells its length at almost no cost.
thread_local bool t_measuring = false;

std::vector<float> Normalised(std::vector<float> samples) {
    // Only turns down: a peak of 1.8 halves every sample, while a sound peaking at 0.9 or less
    // keeps its level, so quiet recipes stay quiet.
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak > 0.9f)
        for (float& s : samples) s *= 0.9f / peak;
    return samples;
}

// A recipe's clip, made on first use and shared by every later caller
// (recipes are deterministic). Main thread only.
AudioClipPtr Recipe(const std::string& name, std::function<std::vector<float>()> body) {
    static std::unordered_map<std::string, AudioClipPtr> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    // The flag is per thread, so measuring here can't blank a clip whose samples are being made on
    // another thread at that moment.
    t_measuring = true;
    const size_t frames = body().size();
    t_measuring = false;
    auto clip = std::make_shared<AudioClip>(name, SoundSynth::kRate, int(frames),
                                            [body = std::move(body)] { return Normalised(body()); });
    made.emplace(name, clip);
    return clip;
}
}  // namespace

AudioClipPtr SoundSynth::Make(std::string name, std::vector<float> samples) {
    return std::make_shared<AudioClip>(std::move(name), kRate, Normalised(std::move(samples)));
}

void SoundSynth::AddTone(std::vector<float>& out, size_t start, float seconds, float freqFrom, float freqTo, float gain,
                         float attack, float decay, int harmonics) {
    const size_t n = Samples(seconds);
    // Grown before the measuring check, since the size is all that a measuring run is after.
    // Layers may overlap or leave a gap, which stays silent.
    if (out.size() < start + n) out.resize(start + n, 0.0f);
    if (t_measuring) return;
    float phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const float t = float(i) / float(kRate);
        const float k = n > 1 ? float(i) / float(n - 1) : 0.0f;
        const float freq = freqFrom + (freqTo - freqFrom) * k;
        // Phase is summed step by step; computing it as freq times t would bend the sweep wrongly
        // once freq changes.
        phase += kTau * freq / float(kRate);
        // Whole turns can be dropped because the harmonics are whole multiples of the phase; this
        // keeps the float small and precise over long tones.
        if (phase > kTau) phase -= kTau;
        float v = 0;
        // Overtones weigh 1, 1/4, 1/9 and so on, so three of them sum to at most about 1.36 before
        // gain.
        for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * float(h)) / float(h * h);
        // Release the last 5 ms so a tone never ends in a click.
        const float tail = std::min(1.0f, float(n - i) / (0.005f * float(kRate)));
        out[start + i] += v * gain * Envelope(t, attack, decay) * tail;
    }
}

void SoundSynth::AddNoise(std::vector<float>& out, size_t start, float seconds, float gain, float attack, float decay,
                          float lowpass, uint32_t seed) {
    const size_t n = Samples(seconds);
    if (out.size() < start + n) out.resize(start + n, 0.0f);
    if (t_measuring) return;
    // Xorshift never leaves zero, so a zero seed is swapped for 1.
    uint32_t state = seed ? seed : 1;
    float filtered = 0;
    const float a = std::clamp(lowpass, 0.001f, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;  // xorshift32
        const float white = float(state) / 2147483648.0f - 1.0f;
        // One-pole low-pass: each step moves the fraction a toward the new white value. At 1 the
        // noise passes unfiltered; smaller values make it duller and also quieter.
        filtered += a * (white - filtered);
        const float t = float(i) / float(kRate);
        const float tail = std::min(1.0f, float(n - i) / (0.005f * float(kRate)));
        out[start + i] += filtered * gain * Envelope(t, attack, decay) * tail;
    }
}

// The effects carry their character above 300 Hz, where a phone's speaker
// still plays: each has a low body for bigger speakers, but a step is a
// woody knock, a strike a bright crack and a hit a crunching mid-range blow.
AudioClipPtr SoundSynth::Footstep(int variant) {
    return Recipe("footstep_" + std::to_string(variant), [variant] {
        std::vector<float> s;
        // Variants 0 to 3 give pitches 1, 1.12, 1.24 and 1.36, then they repeat. The noise seed
        // keeps changing, so variant 4 shares variant 0's pitch but not its noise.
        const float pitch = 1.0f + 0.12f * float(variant % 4);
        AddTone(s, 0, 0.07f, 520.0f * pitch, 380.0f * pitch, 0.55f, 0.001f, 0.018f, 3);  // knock
        AddNoise(s, 0, 0.09f, 0.5f, 0.002f, 0.02f, 0.18f * pitch, 1234u + uint32_t(variant) * 77u);
        AddTone(s, 0, 0.08f, 130.0f * pitch, 80.0f * pitch, 0.2f, 0.002f, 0.025f);  // body
        return s;
    });
}

AudioClipPtr SoundSynth::Strike(int variant) {
    return Recipe("strike_" + std::to_string(variant), [variant] {
        std::vector<float> s;
        const float pitch = 1.0f + 0.1f * float(variant % 4);
        AddNoise(s, 0, 0.14f, 0.35f, 0.04f, 0.05f, 0.45f, 999u + uint32_t(variant) * 31u);  // whoosh
        // The crack lands while the whoosh, 0.14 s long, is still dying away; the ring ends last,
        // at 0.19 s, and sets the clip's length.
        const size_t crack = Samples(0.09f);
        AddNoise(s, crack, 0.07f, 0.9f, 0.0005f, 0.012f, 1.0f, 4242u + uint32_t(variant));
        AddTone(s, crack, 0.1f, 1250.0f * pitch, 900.0f * pitch, 0.3f, 0.001f, 0.025f, 3);  // ring
        return s;
    });
}

AudioClipPtr SoundSynth::Hit(int variant) {
    return Recipe("hit_" + std::to_string(variant), [variant] {
        std::vector<float> s;
        const float pitch = 1.0f + 0.08f * float(variant % 4);
        AddTone(s, 0, 0.3f, 90.0f * pitch, 45.0f * pitch, 0.3f, 0.002f, 0.08f, 2);          // body
        AddTone(s, 0, 0.2f, 440.0f * pitch, 310.0f * pitch, 0.5f, 0.002f, 0.06f, 4);        // blow
        AddNoise(s, 0, 0.22f, 1.0f, 0.001f, 0.06f, 0.55f, 777u + uint32_t(variant) * 13u);  // crunch
        return s;
    });
}

AudioClipPtr SoundSynth::ClickOn() {
    return Recipe("click_on", [] {
        std::vector<float> s;
        AddTone(s, 0, 0.05f, 1320.0f, 1980.0f, 0.6f, 0.001f, 0.015f, 2);
        AddTone(s, Samples(0.03f), 0.05f, 1980.0f, 1980.0f, 0.35f, 0.001f, 0.012f);
        return s;
    });
}

AudioClipPtr SoundSynth::ClickOff() {
    return Recipe("click_off", [] {
        std::vector<float> s;
        AddTone(s, 0, 0.06f, 1480.0f, 930.0f, 0.6f, 0.001f, 0.015f, 2);
        return s;
    });
}

AudioClipPtr SoundSynth::Victory() {
    return Recipe("victory", [] {
        std::vector<float> s;
        const int notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i)
            AddTone(s, Samples(0.12f * float(i)), i == 3 ? 0.9f : 0.3f, Midi(notes[i]), Midi(notes[i]), 0.45f, 0.005f,
                    i == 3 ? 0.35f : 0.12f, 3);
        AddTone(s, Samples(0.36f), 0.9f, Midi(60), Midi(60), 0.3f, 0.01f, 0.4f, 2);
        return s;
    });
}

AudioClipPtr SoundSynth::Defeat() {
    return Recipe("defeat", [] {
        std::vector<float> s;
        const int notes[] = {79, 75, 72, 67};
        // Notes start 0.22 s apart but last 0.4 s, so they overlap, and each sags by 1.5 percent;
        // the last runs from 0.66 s to 1.66 s.
        for (int i = 0; i < 4; ++i)
            AddTone(s, Samples(0.22f * float(i)), i == 3 ? 1.0f : 0.4f, Midi(notes[i]), Midi(notes[i]) * 0.985f, 0.45f,
                    0.01f, i == 3 ? 0.4f : 0.18f, 2);
        return s;
    });
}

AudioClipPtr SoundSynth::MusicLoop() {
    return Recipe("music_loop", [] {
        // Eight beats at 112 bpm: a bass line, a plucked arpeggio and a soft hat.
        const float beat = 60.0f / 112.0f;
        const size_t total = Samples(beat * 8);
        std::vector<float> s(total, 0.0f);
        const int bass[] = {48, 48, 55, 55, 53, 53, 50, 55};
        const int chord[][3] = {{60, 64, 67}, {67, 71, 74}, {65, 69, 72}, {62, 65, 69}};
        for (int b = 0; b < 8; ++b) {
            const size_t at = Samples(beat * float(b));
            AddTone(s, at, beat * 0.9f, Midi(bass[b]), Midi(bass[b]), 0.28f, 0.01f, 0.25f, 2);
            for (int k = 0; k < 2; ++k) {
                // Each chord holds for two beats. Beat 0 plucks 60 then 64, beat 1 goes on with 64
                // and 67, and beat 2 opens the next chord on 74.
                const int note = chord[b / 2][(b + k) % 3];
                AddTone(s, at + Samples(beat * 0.5f * float(k)), beat * 0.45f, Midi(note), Midi(note), 0.12f, 0.003f,
                        0.09f, 3);
            }
            AddNoise(s, at + Samples(beat * 0.5f), 0.05f, 0.06f, 0.001f, 0.012f, 0.9f, 50u + uint32_t(b));
        }
        s.resize(total);  // the last notes' tails are cut at the loop point, which is a beat
        return s;
    });
}

}  // namespace engine
