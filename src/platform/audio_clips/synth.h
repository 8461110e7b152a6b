#pragma once

#include <cstdint>
#include <vector>

namespace dt::synth {

constexpr int sampleRate = 44100;

// Repeatable white noise in -1..1, so every run makes the same clips.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next();

private:
    std::uint32_t state_;
};

// A one-pole low-pass: `cutoff` in hertz.
class LowPass {
public:
    explicit LowPass(float cutoff);
    float operator()(float in);

private:
    float k_;
    float out_ = 0.0f;
};

float sine(double phaseCycles);
// exp(-t / tau), the fall of a struck sound.
float decay(float t, float tau);
// 0 at t = 0 up to 1 at `attack`, so a sound starts without a click.
float rampUp(float t, float attack);

// Scales the buffer so its loudest sample is `peak`.
void normalize(std::vector<float>& samples, float peak);

} // namespace dt::synth
