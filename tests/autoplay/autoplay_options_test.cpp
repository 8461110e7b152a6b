#include "app/options.h"
#include "autoplay/autoplay.h"
#include "support/refusal.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace dt::test {
namespace {

TEST(AutoplayOptions, LevelListsAreRead)
{
    struct Case {
        std::vector<std::string> args;
        std::vector<int> levels;
    };
    std::vector<int> every;
    for (int level = 0; level <= 14; ++level)
        every.push_back(level);
    every.push_back(kitDistrictLevel);
    const Case cases[] = {
        {{"--autoplay"}, every},
        {{"--autoplay", "--seed", "3"}, every},
        {{"--autoplay", "0,3,12"}, {0, 3, 12}},
        {{"--autoplay", "12-14,kit"}, {12, 13, 14, kitDistrictLevel}},
        {{"--autoplay", "kit"}, {kitDistrictLevel}},
        {{"--autoplay", "7-7"}, {7}},
    };
    for (const Case& c : cases) {
        Options o = parseOptions(c.args);
        ASSERT_TRUE(o.autoplay) << c.args.back();
        EXPECT_EQ(*o.autoplay, c.levels) << c.args.back();
    }
}

TEST(AutoplayOptions, TheStoryIsLevelsZeroToFourteenInARow)
{
    Options story = parseOptions({"--autoplay", "story", "--seed", "4"});
    ASSERT_TRUE(story.autoplay);
    EXPECT_TRUE(story.autoplayStory);
    EXPECT_EQ(story.autoplay->size(), 15u);
    EXPECT_EQ(story.autoplay->front(), 0);
    EXPECT_EQ(story.autoplay->back(), 14);
    EXPECT_FALSE(parseOptions({"--autoplay", "0-14"}).autoplayStory);
}

TEST(AutoplayOptions, BadLevelsAreRefusedWithTheirText)
{
    for (const std::string bad : {"15", "-1", "3-1", "kit-2", "1,,2", "one", "0-15", "2,"}) {
        SCOPED_TRACE(bad);
        const std::string message = refusal<std::invalid_argument>([&] { parseOptions({"--autoplay", bad}); });
        EXPECT_NE(message.find("\"" + bad + "\""), std::string::npos) << message;
    }
    EXPECT_THROW(parseOptions({"--autoplay", "--scenario", "x.scenario"}), std::invalid_argument);
}

} // namespace
} // namespace dt::test
