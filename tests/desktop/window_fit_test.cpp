#include "app/window.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

// A window opens whole on the screen it meets: as asked where it fits, else
// shrunk to fit with a margin, keeping the shape it was asked in.
TEST(WindowFit, AWindowTooLargeForItsScreenShrinksToFitInItsOwnShape)
{
    struct Case {
        glm::ivec2 wanted, usable, expected;
    };
    const Case cases[] = {
        {{1280, 720}, {1920, 1080}, {1280, 720}}, // room to spare
        {{1280, 720}, {1280, 720}, {1280, 720}}, // just fits
        {{1280, 720}, {1024, 768}, {972, 547}}, // too wide
        {{1280, 720}, {1280, 600}, {1013, 570}}, // too tall
        {{2400, 1080}, {800, 600}, {760, 342}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wanted.x << "x" << c.wanted.y << " on " << c.usable.x << "x"
                                        << c.usable.y);
        const glm::ivec2 got = fitOnScreen(c.wanted, c.usable);
        EXPECT_EQ(got, c.expected);
        EXPECT_LE(got.x, c.usable.x);
        EXPECT_LE(got.y, c.usable.y);
        EXPECT_NEAR(static_cast<float>(got.x) / static_cast<float>(got.y),
                    static_cast<float>(c.wanted.x) / static_cast<float>(c.wanted.y), 0.01f);
    }
}

} // namespace
} // namespace dt::test
