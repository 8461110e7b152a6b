/*
 * Feeds short synthetic clips to the mixer and checks single output samples. Most clips are ramps
 * whose value tells which sample was played, so a wrong position shows as a wrong number. The
 * mixer remembers its place for each source between calls, so several tests make earlier calls
 * just to set that place.
 */
#include "app/mixer.h"

#include <gtest/gtest.h>

#include <numeric>

namespace dt::test {
namespace {

// A clip whose sample i is i / 1000, at the mixer's own rate.
AudioClip ramp(int samples, int rate = 1000)
{
    AudioClip clip;
    clip.sampleRate = rate;
    clip.samples.resize(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        clip.samples[static_cast<std::size_t>(i)] = static_cast<float>(i) / 1000.0f;
    clip.length = static_cast<float>(samples) / static_cast<float>(rate);
    return clip;
}

std::vector<float> mix(Mixer& mixer, const std::vector<Voice>& voices, std::size_t count)
{
    // Prefilled with an impossible level, so a slot the mixer leaves untouched shows up.
    std::vector<float> out(count, 99.0f);
    mixer.mix(voices, out);
    return out;
}

TEST(DesktopMixer, PlaysFromTheGamesPlayheadAtItsVolume)
{
    AudioClip clip = ramp(100);
    Mixer mixer(1000);
    int source = 0;
    auto out = mix(mixer, {{&source, &clip, 0.010f, 0.5f, false}}, 4);
    // A playhead of 0.010 s at 1000 Hz is sample 10, worth 0.010, and half volume makes it 0.005.
    EXPECT_NEAR(out[0], 0.005f, 1e-5f);
    EXPECT_NEAR(out[3], 0.0065f, 1e-5f);
}

TEST(DesktopMixer, RunsOnSmoothlyFromCallToCall)
{
    AudioClip clip = ramp(200);
    Mixer mixer(1000);
    int source = 0;
    mix(mixer, {{&source, &clip, 0.0f, 1.0f, false}}, 50);
    // The game's playhead lags what was already queued; within the limit the mixer keeps its own place.
    auto out = mix(mixer, {{&source, &clip, 0.030f, 1.0f, false}}, 10);
    // The first call consumed samples 0 to 49, so sample 50 follows although the playhead says 30.
    EXPECT_NEAR(out[0], 0.050f, 1e-5f);
}

TEST(DesktopMixer, FollowsTheGameWhenASoundRestartsOrDriftsTooFar)
{
    AudioClip clip = ramp(1000);
    Mixer mixer(1000);
    int source = 0;
    mix(mixer, {{&source, &clip, 0.0f, 1.0f, false}}, 100);
    mix(mixer, {{&source, &clip, 0.080f, 1.0f, false}}, 10);
    // The mixer has run to sample 110 by now; a playhead at 2 is too far back to be mere lag, so
    // it jumps there.
    EXPECT_NEAR(mix(mixer, {{&source, &clip, 0.002f, 1.0f, false}}, 1)[0], 0.002f, 1e-5f) << "restart";
    EXPECT_NEAR(mix(mixer, {{&source, &clip, 0.600f, 1.0f, false}}, 1)[0], 0.600f, 1e-5f) << "drift";
}

TEST(DesktopMixer, LoopsWrapAndOneShotsEndInSilence)
{
    AudioClip clip = ramp(10);
    Mixer mixer(1000);
    int looped = 0, once = 1;
    auto out = mix(mixer, {{&looped, &clip, 0.008f, 1.0f, true}}, 4);
    // Ten samples starting at 8 play as 8, 9, 0, 1.
    EXPECT_NEAR(out[2], 0.0f, 1e-5f);
    EXPECT_NEAR(out[3], 0.001f, 1e-5f);
    Mixer other(1000);
    out = mix(other, {{&once, &clip, 0.008f, 1.0f, false}}, 4);
    // Sample 9 is the last of the clip; the rest of the buffer must be zero.
    EXPECT_NEAR(out[1], 0.009f, 1e-5f);
    EXPECT_EQ(out[2], 0.0f);
    EXPECT_EQ(out[3], 0.0f);
}

TEST(DesktopMixer, AddsVoicesAndClipsTheSum)
{
    AudioClip loud;
    loud.sampleRate = 1000;
    loud.samples = std::vector<float>(10, 0.8f);
    Mixer mixer(1000);
    int a = 0, b = 1;
    // 0.8 * 0.5 + 0.8 * 0.25 = 0.6 stays in range, while two full voices make 1.6 and are held at
    // 1.
    EXPECT_NEAR(mix(mixer, {{&a, &loud, 0.0f, 0.5f, false}, {&b, &loud, 0.0f, 0.25f, false}}, 1)[0], 0.6f, 1e-5f);
    EXPECT_EQ(mix(mixer, {{&a, &loud, 0.0f, 1.0f, false}, {&b, &loud, 0.0f, 1.0f, false}}, 1)[0], 1.0f);
    // With no voices the buffer is still overwritten, with silence.
    EXPECT_EQ(mix(mixer, {}, 3), std::vector<float>(3, 0.0f));
}

TEST(DesktopMixer, ResamplesClipsOfAnotherRate)
{
    AudioClip clip = ramp(100, 500);
    Mixer mixer(1000);
    int source = 0;
    auto out = mix(mixer, {{&source, &clip, 0.0f, 1.0f, false}}, 3);
    // A 500 Hz clip advances half a sample per output step, so the second output lies midway
    // between 0 and 0.001.
    EXPECT_NEAR(out[1], 0.0005f, 1e-6f);
    EXPECT_NEAR(out[2], 0.001f, 1e-6f);
}

} // namespace
} // namespace dt::test
