/*
 * Building blocks for computing sound one sample at a time. Noise and LowPass keep state between
 * calls, so call order shapes the result; the other functions depend only on their arguments.
 */
#include "platform/audio_clips/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dt::synth {

float Noise::next()
{
    // xorshift32: fast, and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

LowPass::LowPass(float cutoff)
    : k_(1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / static_cast<float>(sampleRate)))
{
}

float LowPass::operator()(float in)
{
    out_ += k_ * (in - out_);
    return out_;
}

float sine(double phaseCycles)
{
    // Dropping whole cycles keeps precision at large phases: 3.25 becomes 0.25, giving 1.
    return static_cast<float>(std::sin(2.0 * std::numbers::pi * (phaseCycles - std::floor(phaseCycles))));
}

float decay(float t, float tau) { return std::exp(-t / tau); }

float rampUp(float t, float attack) { return attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f; }

void normalize(std::vector<float>& samples, float peak)
{
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    // A silent buffer stays as it is, avoiding a division by zero.
    if (loudest > 0.0f)
        for (float& s : samples)
            s *= peak / loudest;
}

} // namespace dt::synth
