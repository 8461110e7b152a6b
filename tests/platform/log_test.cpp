/*
 * Writes far more lines than a Log keeps and checks that the newest remain, unbroken and in order.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>

namespace dt::test {
namespace {

TEST(DebugLog, KeepsABoundedWindowOfTheRecentLinesInOrder)
{
    Log log(100);
    for (int i = 0; i < 10000; ++i)
        log.write("line " + std::to_string(i));
    ASSERT_LE(log.lines().size(), 100u);
    ASSERT_GE(log.lines().size(), 75u);
    EXPECT_EQ(log.lines().back(), "line 9999");
    for (std::size_t i = 1; i < log.lines().size(); ++i)
        EXPECT_EQ(std::stoi(log.lines()[i].substr(5)), std::stoi(log.lines()[i - 1].substr(5)) + 1) << i;
    EXPECT_TRUE(log.contains("line 9925"));
    EXPECT_FALSE(log.contains("line 9000"));
}

TEST(DebugLog, TheDefaultWindowHoldsThousandsOfLines)
{
    Log log;
    for (int i = 0; i < 3000; ++i)
        log.write("line " + std::to_string(i));
    EXPECT_EQ(log.lines().size(), 3000u);
    EXPECT_TRUE(log.contains("line 0"));
    for (int i = 3000; i < 100000; ++i)
        log.write("line " + std::to_string(i));
    EXPECT_LE(log.lines().size(), Log::defaultWindow);
    // Among the last 3000 lines written.
    EXPECT_TRUE(log.contains("line 97000"));
}

} // namespace
} // namespace dt::test
