#include "support/run_for.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

TEST(RunFor, PlaysTheNearestWholeNumberOfFrames)
{
    struct Case {
        float seconds;
        std::uint64_t frames;
    };
    // 1.0f / (1.0f / 60) lands just below 60 in floats, which truncation turned into 59.
    const Case cases[] = {{1.0f, 60}, {0.1f, 6}, {0.5f, 30}, {frame, 1}, {0.0f, 0}, {3.0f, 180}, {5.1f, 306}};
    for (const Case& c : cases) {
        Engine engine;
        const std::uint64_t before = engine.clock().frameCount();
        runFor(engine, c.seconds);
        EXPECT_EQ(engine.clock().frameCount() - before, c.frames) << c.seconds << " s";
    }
}

} // namespace
} // namespace dt::test
