/*
 * Synthesises named mono clips from sine tones and seeded noise. Make finds the name in the Makers
 * table and runs its function, which fills a Builder's sample buffer and passes it through Finish
 * to become a clip. Names lists the same table, so each name it gives can be made. No clip is
 * cached here: each Make computes its samples again.
 */
#include "engine/audio/ProceduralClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr float kTwoPi = 6.28318530718f;

// Deterministic noise, so every run sounds (and tests measure) the same.
struct Noise {
    std::uint32_t state = 0x12345678u;
    float Next() {
        // The unsigned product wraps modulo 2^32 by design. The top 24 bits fit a float exactly
        // and map to -1 up to just below 1; 8388608, for example, gives 0.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// One clip under construction. Tones are added to what the buffer already holds, so they may
// overlap; Finish deals with a sum that grows too loud.
struct Builder {
    std::vector<float> s;
    explicit Builder(float seconds) : s(static_cast<std::size_t>(seconds * kRate), 0.0f) {}
    int size() const { return static_cast<int>(s.size()); }
    // A tone from `start` for `length` seconds with a soft attack and exponential decay.
    void Tone(float start, float length, float hz, float gain, float decay, float squareness = 0) {
        int a = static_cast<int>(start * kRate), n = static_cast<int>(length * kRate);
        // A tone that would run past the buffer is cut off at its end.
        for (int i = 0; i < n && a + i < size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            float ph = kTwoPi * hz * t;
            // Squareness mixes in the third and fifth harmonics at a third and a fifth of the
            // strength, the first terms of a square wave; 0 leaves a pure sine.
            float v = std::sin(ph) + squareness * (std::sin(3 * ph) / 3 + std::sin(5 * ph) / 5);
            // The attack rises over 4 ms. With decay 5 the level has dropped to about 37% after
            // 0.2 s.
            float env = std::min(1.0f, t / 0.004f) * std::exp(-t * decay);
            float tail = std::min(1.0f, (length - t) / 0.01f);  // no click at the cut
            s[static_cast<std::size_t>(a + i)] += v * gain * env * std::max(0.0f, tail);
        }
    }
    AudioClipPtr Finish(std::string_view name) {
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        // Only ever turns a clip down: a peak of 1.8 halves all samples, while a quiet clip keeps
        // its level.
        if (peak > 0.9f)
            for (float& v : s) v *= 0.9f / peak;
        AudioClipPtr clip = AudioClip::Create(std::string(name), size(), 1, kRate);
        if (clip) clip->SetData(s, 0);
        return clip;
    }
};

// Equal temperament, 12 semitones to the octave: 0 is 440 Hz, 12 is 880 Hz, and 3 is about 523 Hz.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

AudioClipPtr NoiseHit(std::string_view name, float seconds, float decay, float cutoffHz, float thumpHz) {
    Builder b(seconds);
    Noise noise;
    float lp = 0;
    // Smoothing factor of a one-pole low-pass: a cutoff of 1800 Hz gives about 0.23, and 900 Hz
    // about 0.12, which sounds duller.
    const float k = 1 - std::exp(-kTwoPi * cutoffHz / kRate);
    for (int i = 0; i < b.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        lp += (noise.Next() - lp) * k;
        float env = std::exp(-t * decay);
        // The low-pass takes much of the noise's level away, hence the gain of 2.5. The thump dies
        // away 1.5 times as fast as the noise.
        b.s[static_cast<std::size_t>(i)] = lp * 2.5f * env + std::sin(kTwoPi * thumpHz * t) * std::exp(-t * decay * 1.5f) * 0.8f;
    }
    return b.Finish(name);
}

// A short loop: bass on the beat, a lead melody, hats on the off-beats.
AudioClipPtr Music(std::string_view name, float bpm, const std::vector<int>& bass,
                   const std::vector<int>& lead, float leadSquare) {
    const float beat = 60.0f / bpm;
    // The bass has one note per beat and so sets the length: 16 notes at 128 bpm last 7.5 s. The
    // lead is spread evenly over the same time, so 16 lead notes over 8 bass notes play two to a
    // beat.
    const float seconds = beat * static_cast<float>(bass.size());
    Builder b(seconds);
    for (std::size_t i = 0; i < bass.size(); ++i)
        b.Tone(beat * static_cast<float>(i), beat * 0.95f, Note(bass[i] - 24), 0.35f, 3.0f, 0.6f);
    const float step = seconds / static_cast<float>(lead.size());
    // -100 or lower marks a rest. Each note fills 90% of its step, so the last one has faded out
    // before the loop starts again.
    for (std::size_t i = 0; i < lead.size(); ++i)
        if (lead[i] > -100) b.Tone(step * static_cast<float>(i), step * 0.9f, Note(lead[i]), 0.22f, 4.0f, leadSquare);
    Noise noise;
    for (std::size_t i = 0; i < bass.size(); ++i) {
        int a = static_cast<int>((beat * static_cast<float>(i) + beat * 0.5f) * kRate);
        // Each hat lasts 1764 samples (40 ms), by which time it has faded to about 5%.
        for (int j = 0; j < kRate / 25 && a + j < b.size(); ++j)
            b.s[static_cast<std::size_t>(a + j)] += noise.Next() * 0.08f * std::exp(-j / 600.0f);
    }
    return b.Finish(name);
}

using Maker = std::function<AudioClipPtr(std::string_view)>;

// The table is built once, on the first call, and its order is the order Names reports. The keys
// view string literals, so they stay valid for the whole run.
const std::vector<std::pair<std::string_view, Maker>>& Makers() {
    static const std::vector<std::pair<std::string_view, Maker>> makers = {
        {"click", [](std::string_view n) {
             Builder b(0.04f);
             b.Tone(0, 0.04f, 2000, 0.6f, 120);
             Noise noise;
             for (int i = 0; i < 200; ++i) b.s[static_cast<std::size_t>(i)] += noise.Next() * 0.3f * (1 - i / 200.0f);
             return b.Finish(n);
         }},
        {"coin", [](std::string_view n) {
             Builder b(0.35f);
             b.Tone(0, 0.07f, 988, 0.5f, 5, 0.5f);
             b.Tone(0.07f, 0.28f, 1319, 0.5f, 9, 0.5f);
             return b.Finish(n);
         }},
        {"crash", [](std::string_view n) { return NoiseHit(n, 0.8f, 5, 1800, 55); }},
        {"impact", [](std::string_view n) { return NoiseHit(n, 0.35f, 12, 900, 70); }},
        {"whoosh", [](std::string_view n) {
             Builder b(0.5f);
             Noise noise;
             float lp = 0;
             for (int i = 0; i < b.size(); ++i) {
                 float x = static_cast<float>(i) / static_cast<float>(b.size());
                 // The cutoff sweeps from 300 Hz up to 2800 Hz at the middle and back, so the
                 // filter factor is worked out anew for each sample.
                 float cutoff = 300 + 2500 * std::sin(x * 3.14159f);
                 lp += (noise.Next() - lp) * (1 - std::exp(-kTwoPi * cutoff / kRate));
                 b.s[static_cast<std::size_t>(i)] = lp * 1.5f * std::sin(x * 3.14159f);
             }
             return b.Finish(n);
         }},
        {"star", [](std::string_view n) {
             Builder b(0.6f);
             b.Tone(0.00f, 0.4f, 1568, 0.35f, 8);
             b.Tone(0.08f, 0.4f, 2093, 0.35f, 8);
             // Ends at 0.16 + 0.44 = 0.6 s, exactly the length of the buffer.
             b.Tone(0.16f, 0.44f, 2637, 0.35f, 7);
             return b.Finish(n);
         }},
        {"checkpoint", [](std::string_view n) {
             Builder b(0.6f);
             b.Tone(0, 0.15f, 880, 0.5f, 6, 0.3f);
             b.Tone(0.12f, 0.48f, 1320, 0.5f, 5, 0.3f);
             return b.Finish(n);
         }},
        {"fanfare", [](std::string_view n) {
             Builder b(1.6f);
             const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6
             for (int i = 0; i < 3; ++i) b.Tone(0.15f * static_cast<float>(i), 0.16f, Note(notes[i]), 0.4f, 3, 0.7f);
             b.Tone(0.45f, 1.15f, Note(notes[3]), 0.45f, 1.8f, 0.7f);
             b.Tone(0.45f, 1.15f, Note(notes[1] + 12), 0.2f, 1.8f, 0.4f);
             return b.Finish(n);
         }},
        {"nitro", [](std::string_view n) {
             Builder b(3.5f);
             Noise noise;
             float lp = 0, phase = 0;
             for (int i = 0; i < b.size(); ++i) {
                 float t = static_cast<float>(i) / kRate;
                 lp += (noise.Next() - lp) * 0.25f;
                 // The pitch glides from 90 to 130 Hz over the first second, so the phase is
                 // summed step by step; multiplying the current pitch by t would bend the sweep.
                 phase += kTwoPi * (90 + 40 * std::min(1.0f, t)) / kRate;
                 float env = std::min(1.0f, t / 0.15f) * std::min(1.0f, (3.5f - t) / 0.05f);
                 b.s[static_cast<std::size_t>(i)] = (lp * 1.2f + 0.4f * std::sin(phase) + 0.2f * std::sin(2 * phase)) * env;
             }
             return b.Finish(n);
         }},
        {"engine_start", [](std::string_view n) {
             Builder b(1.2f);
             double phase = 0;
             Noise noise;
             for (int i = 0; i < b.size(); ++i) {
                 float t = static_cast<float>(i) / kRate;
                 // The starter cranks at ~4 Hz for half a second, then the engine catches.
                 float hz = t < 0.5f ? 4.0f : 10.0f + 30.0f * std::min(1.0f, (t - 0.5f) / 0.3f) - 15.0f * std::max(0.0f, t - 0.8f);
                 // Phase counts whole cycles here, not radians. After the catch at 0.5 s, hz
                 // climbs from 10 to 40 by 0.8 s and eases back to 34 at the end.
                 phase += hz / kRate;
                 float cycle = static_cast<float>(phase - std::floor(phase));
                 // Each cycle starts with a sharp burst that is down to about 0.25% halfway
                 // through; cranking bursts have 0.4 of the strength.
                 float pulse = std::exp(-cycle * 12.0f) * (t < 0.5f ? 0.4f : 1.0f);
                 float v = pulse * (std::sin(kTwoPi * 140 * cycle) + 0.5f * noise.Next());
                 b.s[static_cast<std::size_t>(i)] = v * std::min(1.0f, (1.2f - t) / 0.1f);
             }
             return b.Finish(n);
         }},
        {"skid", [](std::string_view n) {
             Builder b(1.0f);
             Noise noise;
             float lp = 0, hp = 0;
             for (int i = 0; i < b.size(); ++i) {
                 float x = noise.Next();
                 lp += (x - lp) * 0.3f;
                 // Taking off a fifth of the previous output favours high frequencies: a steady
                 // input settles at about 0.83 of its level, one that flips sign each sample at
                 // 1.25.
                 hp = lp - hp * 0.2f;
                 float t = static_cast<float>(i) / kRate;
                 b.s[static_cast<std::size_t>(i)] = hp * 0.7f * std::min(1.0f, t / 0.03f) * std::min(1.0f, (1.0f - t) / 0.03f);
             }
             return b.Finish(n);
         }},
        {"music_ride_1", [](std::string_view n) {
             return Music(n, 128, {-9, -9, -9, -9, -5, -5, -5, -5, -2, -2, -2, -2, -4, -4, -4, -4},
                          {3, 7, 10, 7, 3, 7, 10, 12, 5, 8, 12, 8, 2, 5, 8, 10}, 0.6f);
         }},
        {"music_ride_2", [](std::string_view n) {
             return Music(n, 140, {-12, -12, -7, -7, -10, -10, -5, -5, -12, -12, -7, -7, -3, -3, -5, -5},
                          {0, -100, 3, 5, 7, -100, 5, 3, 0, -100, 3, 5, 10, 7, 5, 3}, 0.9f);
         }},
        {"music_menu", [](std::string_view n) {
             return Music(n, 96, {-9, -9, -4, -4, -7, -7, -2, -2},
                          {0, 4, 7, 11, 12, 11, 7, 4, 2, 5, 9, 12, 14, 12, 9, 5}, 0.1f);
         }},
    };
    return makers;
}

}  // namespace

AudioClipPtr ProceduralClips::Make(std::string_view name) {
    // "win" is a second name for the fanfare; it is not in the table, so Names does not list it.
    if (name == "win") name = "fanfare";
    for (auto& [n, make] : Makers())
        if (n == name) return make(n);
    return nullptr;
}

const std::vector<std::string_view>& ProceduralClips::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (auto& [n, make] : Makers()) out.push_back(n);
        return out;
    }();
    return names;
}

}  // namespace engine
