#include "menu/countdown_text.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

TEST(CountdownText, WaitingTimeReadsHoursMinutesAndSeconds)
{
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {18429.0f, "5h07m 09s"},  {18428.998f, "5h07m 09s"}, {18428.4f, "5h07m 08s"}, {0.0f, "0h00m 00s"},
        {59.0f, "0h00m 59s"},     {59.7f, "0h01m 00s"},      {3599.6f, "1h00m 00s"},  {36000.0f, "10h00m 00s"},
        {86400.0f, "24h00m 00s"}, {100000.0f, "27h46m 40s"}, {-3.0f, "0h00m 00s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(waitingTimeText(c.seconds), c.text) << c.seconds;
}

TEST(CountdownText, HashFormatRoundsAndLeavesZeroEmpty)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{5.0f, "5"}, {4.6f, "5"}, {4.4f, "4"}, {2.5f, "3"},  {0.5f, "1"},
                          {0.49f, ""}, {0.0f, ""},  {-0.3f, ""}, {12.0f, "12"}};
    for (const auto& c : cases)
        EXPECT_EQ(hashFormat(c.value), c.text) << c.value;
}

} // namespace
} // namespace dt::test
