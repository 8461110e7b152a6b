#include "app/options.h"
#include "support/refusal.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace dt::test {
namespace {

TEST(DesktopOptions, WindowOptionsAreRead)
{
    Options o = parseOptions({"--screenshot", "shot.png", "--after", "2.5"});
    ASSERT_TRUE(o.screenshot);
    EXPECT_EQ(*o.screenshot, "shot.png");
    EXPECT_EQ(o.screenshotAfter, 2.5);
    EXPECT_FALSE(o.benchFrames);

    o = parseOptions({"--screenshot", "first.png"});
    EXPECT_EQ(o.screenshotAfter, 0.0);

    o = parseOptions({"--bench-frames", "300", "--test-scene", "boxes", "--quality", "2"});
    EXPECT_EQ(o.benchFrames, 300);
    EXPECT_EQ(o.testScene, "boxes");
    EXPECT_EQ(o.quality, 2);
    EXPECT_EQ(o.benchAfter, 0.0);

    o = parseOptions({"--bench-frames", "300", "--test-scene", "fight", "--after", "9"});
    EXPECT_EQ(o.benchAfter, 9.0) << "with --bench-frames, --after warms the game up";
    EXPECT_EQ(o.screenshotAfter, 0.0);

    o = parseOptions({"--test-scene", "gameplay", "--window-size", "960x540"});
    EXPECT_EQ(o.testScene, "gameplay");
    EXPECT_EQ(o.windowSize, (std::pair{960, 540}));

    o = parseOptions({"--scenario", "x.scenario", "--window", "--screenshot", "end.png"});
    EXPECT_TRUE(o.window);
    EXPECT_FALSE(o.headless) << "a script in a window";
    EXPECT_EQ(o.screenshot, "end.png");
    o = parseOptions({"--scenario", "x.scenario", "--window", "--window-size", "2400x1080"});
    EXPECT_EQ(o.windowSize, (std::pair{2400, 1080})) << "a script at a phone's shape";
    o = parseOptions({"--scenario", "x.scenario"});
    EXPECT_FALSE(o.window);
    EXPECT_TRUE(o.headless);
}

TEST(DesktopOptions, BadWindowOptionsSayWhy)
{
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const Case cases[] = {
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", "a.png", "--after"}, "--after needs a value"},
        {{"--screenshot", "a.png", "--after", "soon"}, "--after needs a number of seconds"},
        {{"--screenshot", "a.png", "--after", "-1"}, "--after needs a number of seconds"},
        {{"--screenshot", "a.png", "--after", "inf"}, "--after needs a number of seconds"},
        {{"--after", "1"}, "--after goes with --screenshot"},
        {{"--bench-frames", "0"}, "--bench-frames needs a whole number from 1"},
        {{"--bench-frames", "12x"}, "--bench-frames needs a whole number from 1"},
        {{"--bench-frames", "10", "--screenshot", "a.png"}, "do not go together"},
        {{"--headless", "--screenshot", "a.png"}, "--headless runs without a window"},
        {{"--scenario", "x.scenario", "--bench-frames", "5"}, "--scenario runs without a window"},
        {{"--test-scene", "moon"}, "--test-scene needs one of colours, boxes"},
        {{"--quality", "3"}, "--quality needs a whole number from 0 to 2"},
        {{"--window-size", "960"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--window-size", "960x"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--window-size", "10x540"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--window-size", "960x540x2"}, "--window-size needs WIDTHxHEIGHT"},
        {{"--headless", "--window-size", "960x540"}, "--headless runs without a window"},
        {{"--replay"}, "--replay needs a value"},
        {{"--record"}, "--record needs a value"},
        {{"--replay", "a.txt", "--record", "b.txt"}, "--replay plays the recording's own seed"},
        {{"--replay", "a.txt", "--seed", "4"}, "--replay plays the recording's own seed"},
        {{"--replay", "a.txt", "--autoplay", "1"}, "--replay plays the recording's own seed"},
        {{"--record", "a.txt", "--scenario", "x.scenario"}, "--record goes with play or --autoplay"},
        {{"--window"}, "--window goes with --scenario"},
        {{"--autoplay", "--window"}, "--window goes with --scenario"},
        {{"--headless", "--scenario", "x.scenario", "--window"}, "--window and --headless do not go together"},
        {{"--scenario", "x.scenario", "--screenshot", "a.png"}, "--scenario runs without a window"},
        {{"--scenario", "x.scenario", "--window", "--screenshot", "a.png", "--after", "2"},
         "takes --screenshot and --window-size only"},
        {{"--scenario", "x.scenario", "--window", "--bench-frames", "5"}, "takes --screenshot and --window-size only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::string message = refusal<std::invalid_argument>([&] { parseOptions(c.args); });
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
}

TEST(DesktopOptions, AnOptionIsNeverTakenForTheValueBeforeIt)
{
    for (const char* option : {"--record", "--replay", "--data-dir", "--scenario", "--screenshot"}) {
        EXPECT_EQ(refusal<std::invalid_argument>([&] {
                      parseOptions({option, "--headless"});
                  }),
                  std::string(option) + " needs a value, got the option \"--headless\" "
                                        "(a file of that name is written ./--headless)");
    }
    const Options o = parseOptions({"--record", "./--headless", "--data-dir", "./--data", "--headless"});
    EXPECT_EQ(o.record, "./--headless");
    EXPECT_EQ(o.dataDirectory, "./--data");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(parseOptions({"--replay", "-x.replay"}).replay, "-x.replay") << "one dash is a name";
}

TEST(DesktopOptions, UsageNamesTheWindowOptionsAndKeys)
{
    for (const char* word : {"--screenshot FILE", "--after SECONDS", "--bench-frames N", "--record FILE",
                             "--replay FILE", "--window", "F12", "Escape"})
        EXPECT_NE(usage().find(word), std::string::npos) << word;
}

} // namespace
} // namespace dt::test
