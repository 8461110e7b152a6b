/*
 * Checks colour packing into 32 bits and the greyed-out tint.
 */
#include "app/colour_math.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

TEST(DesktopColourMath, PacksRedFirstWithRoundingAndClamping)
{
    struct Case {
        glm::vec4 colour;
        std::uint32_t packed;
    };
    // Red is the lowest byte and alpha the highest. Half alpha is 127.5, rounded to 128 or 0x80;
    // 0.2 gives 51 or 0x33; 2 and -1 clamp to 0xff and 0x00.
    const Case cases[] = {
        {{1, 0, 0, 1}, 0xff0000ffu},
        {{0, 1, 0, 0}, 0x0000ff00u},
        {{0, 0, 1, 0.5f}, 0x80ff0000u},
        {{2, -1, 0.2f, 1}, 0xff3300ffu},
    };
    for (const Case& c : cases)
        EXPECT_EQ(packRgba8(c.colour), c.packed);
}

TEST(DesktopColourMath, GreyedOutIsDullerFainterAndDarker)
{
    const glm::vec4 red{0.9f, 0.1f, 0.1f, 1.0f};
    glm::vec4 grey = greyedOut(red);
    EXPECT_LT(grey.r - grey.g, (red.r - red.g) / 2.0f);
    EXPECT_LT(grey.a, red.a);
    EXPECT_LT(grey.r + grey.g + grey.b, red.r + red.g + red.b);
}

} // namespace
} // namespace dt::test
