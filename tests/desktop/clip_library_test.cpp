#include "platform/audio_clips/clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace dt::test {
namespace {

TEST(DesktopClipLibrary, EveryClipIsMadeOnceAndFitsItsLength)
{
    for (const std::string& name : clips::names()) {
        SCOPED_TRACE(name);
        auto clip = clips::byName(name);
        ASSERT_TRUE(clip);
        // Both sides are pointers, so the second lookup must return the same clip object, not an
        // equal copy.
        EXPECT_EQ(clip, clips::byName(name));
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, 44100);
        ASSERT_FALSE(clip->samples.empty());
        // Length is in seconds: 22050 samples at 44100 a second make 0.5.
        EXPECT_NEAR(clip->length, static_cast<float>(clip->samples.size()) / 44100.0f, 1e-6f);
        float peak = 0.0f;
        for (float s : clip->samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.5f) << "too quiet to hear";
    }
    EXPECT_FALSE(clips::byName("Kazoo"));
}

TEST(DesktopClipLibrary, LoopsMeetThemselvesAndStruckSoundsDieAway)
{
    struct Case {
        std::shared_ptr<const AudioClip> clip;
        bool loops;
    };
    const Case cases[] = {
        {clips::click(), false},      {clips::coin(), false},      {clips::punch(), false},
        {clips::pistolShot(), false}, {clips::rifleShot(), false}, {clips::explosion(), false},
        {clips::engineHum(), true},   {clips::siren(), true},      {clips::musicLoop(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip->name);
        const auto& s = c.clip->samples;
        if (c.loops) {
            // The step across the seam is no bigger than steps inside the clip.
            float largestStep = 0.0f;
            for (std::size_t i = 1; i < s.size(); ++i)
                largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
        } else {
            EXPECT_NEAR(s.back(), 0.0f, 1e-3f);
        }
    }
}

} // namespace
} // namespace dt::test
