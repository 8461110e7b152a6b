#include "platform/audio_clips/clip_library.h"

#include "platform/audio_clips/synth.h"

#include <array>
#include <cmath>
#include <functional>

namespace dt::clips {

namespace {

using synth::decay;
using synth::LowPass;
using synth::Noise;
using synth::rampUp;
using synth::sampleRate;
using synth::sine;

constexpr float rate = static_cast<float>(sampleRate);

// Drops the fraction: 0.005 s is 220.5 samples and gives 220.
std::size_t samplesFor(float seconds) { return static_cast<std::size_t>(seconds * rate); }

std::shared_ptr<const AudioClip> finish(std::string name, std::vector<float> samples, float peak)
{
    synth::normalize(samples, peak);
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    // Taken from the real sample count, so it agrees with the truncated buffer, and read before
    // the move below empties the vector.
    clip->length = static_cast<float>(samples.size()) / rate;
    clip->samples = std::move(samples);
    return clip;
}

// A sound that starts and dies away: `voice` gives the sample at time t, and
// the last few milliseconds fade out so the clip ends in silence.
std::vector<float> struck(float seconds, const std::function<float(float)>& voice)
{
    std::vector<float> out(samplesFor(seconds));
    const std::size_t fade = samplesFor(0.005f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Over the last 220 samples the gain falls in a straight line from 219/220 to exactly 0.
        float gain = i + fade >= out.size() ? static_cast<float>(out.size() - 1 - i) / static_cast<float>(fade) : 1.0f;
        out[i] = voice(static_cast<float>(i) / rate) * gain;
    }
    return out;
}

// Adds a note into a looping buffer; a tail that runs past the end wraps to
// the start, which is what keeps the loop seamless.
void addNote(std::vector<float>& loop, float start, float seconds, const std::function<float(float)>& voice)
{
    // Notes are summed, so overlapping ones can exceed 1 until finish scales the whole buffer. The
    // loop must not be empty, since its size is the divisor of the wrap.
    const std::size_t first = samplesFor(start);
    for (std::size_t i = 0, n = samplesFor(seconds); i < n; ++i)
        loop[(first + i) % loop.size()] += voice(static_cast<float>(i) / rate);
}

// Equal temperament around note 69 at 440 Hz: twelve steps double the pitch, so 81 gives 880 and
// 57 gives 220.
float noteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

std::shared_ptr<const AudioClip> makeClick()
{
    Noise noise(11);
    return finish(
        "Click",
        struck(0.04f,
               [&](float t) { return sine(1800.0 * t) * decay(t, 0.006f) + 0.3f * noise.next() * decay(t, 0.002f); }),
        0.8f);
}

std::shared_ptr<const AudioClip> makeCoin()
{
    return finish("Coin",
                  struck(0.35f,
                         [](float t) {
                             float hz = t < 0.08f ? noteHz(83) : noteHz(88);
                             float since = t < 0.08f ? t : t - 0.08f;
                             return (sine(hz * t) + 0.3f * sine(3.0 * hz * t)) * decay(since, 0.12f) *
                                    rampUp(since, 0.002f);
                         }),
                  0.7f);
}

std::shared_ptr<const AudioClip> makePunch()
{
    Noise noise(23);
    LowPass body(900.0f);
    double phase = 0.0;
    return finish("Punch",
                  struck(0.25f,
                         [&](float t) {
                             phase += (50.0 + 90.0 * decay(t, 0.03f)) / rate;
                             return sine(phase) * decay(t, 0.06f) + 0.8f * body(noise.next()) * decay(t, 0.02f);
                         }),
                  0.9f);
}

std::shared_ptr<const AudioClip> shot(std::string name, std::uint32_t seed, float crackCutoff, float crackTau,
                                      float tailTau, float seconds)
{
    Noise noise(seed);
    LowPass crack(crackCutoff);
    LowPass tail(700.0f);
    return finish(std::move(name),
                  struck(seconds,
                         [&](float t) {
                             float n = noise.next();
                             return crack(n) * decay(t, crackTau) * rampUp(t, 0.0005f) +
                                    0.6f * sine(90.0 * t) * decay(t, 0.04f) + 0.5f * tail(n) * decay(t, tailTau);
                         }),
                  0.95f);
}

std::shared_ptr<const AudioClip> makeExplosion()
{
    Noise noise(37);
    LowPass rumble(350.0f);
    LowPass blast(1500.0f);
    return finish("Explosion",
                  struck(2.2f,
                         [&](float t) {
                             float n = noise.next();
                             return 2.0f * rumble(n) * rampUp(t, 0.01f) * decay(t, 0.5f) + blast(n) * decay(t, 0.08f) +
                                    0.5f * sine(40.0 * t) * decay(t, 0.8f);
                         }),
                  0.95f);
}

std::shared_ptr<const AudioClip> makeEngineHum()
{
    // Whole cycles of every partial fit in one second, so the end meets the start.
    std::vector<float> out(samplesFor(1.0f));
    constexpr std::array<float, 6> partials{1.0f, 0.6f, 0.45f, 0.25f, 0.15f, 0.1f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        float sum = 0.0f;
        for (std::size_t k = 0; k < partials.size(); ++k)
            sum += partials[k] * sine(40.0 * static_cast<double>(k + 1) * t);
        // The level swings between 0.5 and 1 eight times a second, also in whole cycles, so it
        // does not break the loop.
        out[i] = sum * (0.75f + 0.25f * sine(8.0 * t));
    }
    // Goes round struck, whose fade at the end would be heard as a dip on every repeat.
    return finish("EngineHum", std::move(out), 0.6f);
}

std::shared_ptr<const AudioClip> makeSiren()
{
    // The pitch sweeps 600..900 Hz and back in two seconds: 1500 whole cycles.
    std::vector<float> out(samplesFor(2.0f));
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float along = static_cast<float>(i) / static_cast<float>(out.size());
        // Runs from -1 at the start through 0 at a quarter to 1 halfway, then back, which makes
        // 600, 750 and 900 Hz below.
        float triangle = along < 0.5f ? along * 4.0f - 1.0f : 3.0f - along * 4.0f;
        out[i] = sine(phase) + 0.2f * sine(2.0 * phase);
        phase += (750.0 + 150.0 * triangle) / rate;
    }
    return finish("Siren", std::move(out), 0.6f);
}

std::shared_ptr<const AudioClip> makeMusicLoop()
{
    // Four bars at 120 beats a minute over A minor, F, C and G.
    constexpr float beat = 0.5f;
    constexpr std::array<int, 4> roots{45, 41, 48, 43};
    constexpr std::array<std::array<int, 4>, 4> arpeggios{{
        {69, 72, 76, 72},
        {65, 69, 72, 69},
        {67, 72, 76, 72},
        {67, 71, 74, 71},
    }};
    std::vector<float> loop(samplesFor(16 * beat));
    Noise noise(41);
    for (int bar = 0; bar < 4; ++bar) {
        float barStart = static_cast<float>(bar) * 4.0f * beat;
        float bass = noteHz(roots[static_cast<std::size_t>(bar)]);
        for (int eighth = 0; eighth < 8; ++eighth)
            addNote(loop, barStart + static_cast<float>(eighth) * beat / 2.0f, 0.3f, [bass](float t) {
                return 0.5f * (sine(bass * t) + 0.35f * sine(2.0 * bass * t)) * decay(t, 0.12f) * rampUp(t, 0.004f);
            });
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            float hz = noteHz(arpeggios[static_cast<std::size_t>(bar)][static_cast<std::size_t>(sixteenth % 4)]);
            addNote(loop, barStart + static_cast<float>(sixteenth) * beat / 4.0f, 0.3f,
                    [hz](float t) { return 0.18f * sine(hz * t) * decay(t, 0.09f) * rampUp(t, 0.003f); });
        }
        for (int b = 0; b < 4; ++b) {
            float at = barStart + static_cast<float>(b) * beat;
            addNote(loop, at, 0.3f, [phase = 0.0](float t) mutable {
                phase += (45.0 + 75.0 * decay(t, 0.02f)) / rate;
                return 0.9f * sine(phase) * decay(t, 0.12f);
            });
            addNote(loop, at + beat / 2.0f, 0.06f, [&noise, high = LowPass(6000.0f)](float t) mutable {
                float n = noise.next();
                return 0.15f * (n - high(n)) * decay(t, 0.015f);
            });
            if (b % 2 == 1)
                addNote(loop, at, 0.2f,
                        [&noise](float t) { return (0.3f * noise.next() + 0.2f * sine(180.0 * t)) * decay(t, 0.06f); });
        }
    }
    return finish("MusicLoop", std::move(loop), 0.7f);
}

struct Entry {
    const char* name;
    // A getter rather than a clip, so building the table or listing names synthesizes nothing.
    std::shared_ptr<const AudioClip> (*get)();
};

const std::array<Entry, 9>& table()
{
    static const std::array<Entry, 9> entries{{
        {"Click", click},
        {"Coin", coin},
        {"Punch", punch},
        {"PistolShot", pistolShot},
        {"RifleShot", rifleShot},
        {"Explosion", explosion},
        {"EngineHum", engineHum},
        {"Siren", siren},
        {"MusicLoop", musicLoop},
    }};
    return entries;
}

} // namespace

std::shared_ptr<const AudioClip> click()
{
    // A local static is initialized once, even when threads race to the first call, and keeps the
    // clip alive until exit. Callers share this one object; the other getters work the same way.
    static const auto clip = makeClick();
    return clip;
}

std::shared_ptr<const AudioClip> coin()
{
    static const auto clip = makeCoin();
    return clip;
}

std::shared_ptr<const AudioClip> punch()
{
    static const auto clip = makePunch();
    return clip;
}

std::shared_ptr<const AudioClip> pistolShot()
{
    static const auto clip = shot("PistolShot", 53, 3000.0f, 0.05f, 0.15f, 0.5f);
    return clip;
}

std::shared_ptr<const AudioClip> rifleShot()
{
    // Against the pistol, a brighter and shorter crack with a longer tail.
    static const auto clip = shot("RifleShot", 59, 6000.0f, 0.03f, 0.25f, 0.7f);
    return clip;
}

std::shared_ptr<const AudioClip> explosion()
{
    static const auto clip = makeExplosion();
    return clip;
}

std::shared_ptr<const AudioClip> engineHum()
{
    static const auto clip = makeEngineHum();
    return clip;
}

std::shared_ptr<const AudioClip> siren()
{
    static const auto clip = makeSiren();
    return clip;
}

std::shared_ptr<const AudioClip> musicLoop()
{
    static const auto clip = makeMusicLoop();
    return clip;
}

std::shared_ptr<const AudioClip> byName(std::string_view name)
{
    // The match is exact, including case: "coin" finds nothing. Only the clip asked for gets
    // built.
    for (const Entry& e : table())
        if (name == e.name)
            return e.get();
    return nullptr;
}

std::vector<std::string> names()
{
    std::vector<std::string> out;
    for (const Entry& e : table())
        out.emplace_back(e.name);
    return out;
}

} // namespace dt::clips
