#include "support/frames.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace dt::test {
namespace {

TEST(RunFor, PlaysTheNearestWholeNumberOfFrames)
{
    struct Case {
        float seconds;
        float frame;
        std::uint64_t frames;
    };
    // 1.0f / (1.0f / 60) lands just below 60 in floats, which truncation turned into 59.
    const Case cases[] = {{1.0f, frameSeconds, 60},        {0.1f, frameSeconds, 6}, {0.5f, frameSeconds, 30},
                          {frameSeconds, frameSeconds, 1}, {0.0f, frameSeconds, 0}, {3.0f, frameSeconds, 180},
                          {5.1f, frameSeconds, 306},       {0.3f, 0.1f, 3},         {1.0f, 0.25f, 4}};
    for (const Case& c : cases) {
        Engine engine;
        const std::uint64_t before = engine.clock().frameCount();
        runFor(engine, c.seconds, c.frame);
        EXPECT_EQ(engine.clock().frameCount() - before, c.frames) << c.seconds << " s in frames of " << c.frame;
        EXPECT_FLOAT_EQ(engine.clock().deltaTime(), c.frames ? c.frame : 0.0f) << "each frame as long as asked";
    }
}

} // namespace
} // namespace dt::test
