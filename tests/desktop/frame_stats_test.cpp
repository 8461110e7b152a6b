/*
 * Pins down the frame time figures with small hand-checked samples: percentiles, the four-value
 * summary with its text form, and the window that limits how many samples are kept.
 */
#include "app/frame_stats.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

TEST(DesktopFrameStats, PercentilesTakeTheNearestRank)
{
    const std::vector<double> tenToOne{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    struct Case {
        double p;
        double expected;
    };
    // The rank is rounded up: the 95th percentile of ten samples is rank 9.5, so the tenth
    // smallest, 10.
    const Case cases[] = {{50, 5}, {95, 10}, {90, 9}, {10, 1}, {100, 10}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(percentile(tenToOne, c.p), c.expected);
    }
    EXPECT_EQ(percentile({}, 50), 0.0);
}

TEST(DesktopFrameStats, SummaryHasMinimumMedianP95AndMaximum)
{
    std::vector<double> samples;
    for (int i = 100; i >= 1; --i)
        samples.push_back(i);
    FrameTimeSummary s = summarize(samples);
    EXPECT_EQ(s.minimum, 1);
    EXPECT_EQ(s.median, 50);
    EXPECT_EQ(s.p95, 95);
    EXPECT_EQ(s.maximum, 100);
    // The rate comes from the median: 1000 / 5 ms is 200 fps.
    EXPECT_EQ(describe({4, 5, 6.25, 9}), "min 4.00 ms  median 5.00 ms  p95 6.25 ms  max 9.00 ms  (median 200.0 fps)");
}

TEST(DesktopFrameStats, WindowKeepsOnlyTheLatestFrames)
{
    FrameTimeWindow window(3);
    // The fourth sample pushes out the 100, leaving 3 as the maximum.
    for (double ms : {100.0, 1.0, 2.0, 3.0})
        window.add(ms);
    EXPECT_EQ(window.size(), 3u);
    EXPECT_EQ(window.summary().maximum, 3.0);
    FrameTimeWindow none(0);
    none.add(5.0);
    EXPECT_EQ(none.size(), 0u);
}

} // namespace
} // namespace dt::test
