#include "app/quality_choice.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

TEST(DesktopQualityChoice, HighestLevelThatKeepsSixtyFramesASecond)
{
    constexpr std::optional<double> none;
    struct Case {
        const char* machine;
        LevelFrameTimes milliseconds;
        int level;
    };
    const Case cases[] = {
        {"fast: the shadow map keeps 60 fps", {none, 7.8, 11.9}, 2},
        {"exactly 60 fps counts as keeping it", {none, 7.8, 1000.0 / 60.0}, 2},
        {"just under 60 fps with the shadow map", {none, 7.8, 16.8}, 1},
        {"the shadow map measured alone and fast enough", {none, none, 12.0}, 2},
        {"the default level alone keeps it", {none, 12.0, none}, 1},
        {"slow, but full resolution still plays above 40 fps", {5.0, 24.0, 40.0}, 1},
        {"full resolution at exactly 40 fps stays", {5.0, 25.0, 40.0}, 1},
        {"full resolution misses badly", {12.0, 30.0, 45.0}, 0},
        {"full resolution misses badly, the lowest level unmeasured", {none, 40.0, 60.0}, 0},
        {"a fast lowest level is no reason to go down", {3.0, 16.0, 20.0}, 1},
        {"nothing measured: the default", {none, none, none}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        EXPECT_EQ(chooseQualityLevel(c.milliseconds), c.level);
    }
}

} // namespace
} // namespace dt::test
