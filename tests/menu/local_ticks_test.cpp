/*
 * Checks the conversion of a clock time and a zone offset into ticks of 100 nanoseconds counted
 * from the start of year one in local time, and the strict reading of such a count from text. The
 * daily reward stores its claim times in this form, so the two directions have to agree.
 */
#include "menu/local_ticks.h"

#include "time_zone.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

using namespace std::chrono;

TEST(LocalTicks, CountFromTheStartOfYearOne)
{
    struct Case {
        sys_seconds at;
        seconds offset;
        std::uint64_t ticks;
    };
    // The offset is added to the time: two hours east add 7200 seconds, and noon at five hours
    // west becomes 07:00, midnight's count plus 7 * 3600 seconds.
    const Case cases[] = {
        {sys_seconds{}, seconds(0), 621355968000000000ULL},
        {sys_days{year{2000} / 1 / 1}, seconds(0), 630822816000000000ULL},
        {sys_days{year{2000} / 1 / 1}, hours(2), 630822816000000000ULL + 7200ULL * ticksPerSecond},
        {sys_days{year{2024} / 3 / 1} + hours(12), -hours(5), 638448480000000000ULL + 7 * 3600ULL * ticksPerSecond},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ticksAt(c.at, c.offset), c.ticks) << c.at.time_since_epoch().count();
}

TEST(LocalTicks, KeepSubSecondPrecision)
{
    // 250 microseconds are 2500 ticks.
    auto at = system_clock::time_point(seconds(100) + microseconds(250));
    EXPECT_EQ(ticksAt(at, seconds(0)) - unixEpochTicks, 100 * ticksPerSecond + 2500);
}

TEST(LocalTicks, FollowTheMachinesTimeZone)
{
    auto at = system_clock::time_point(sys_days{year{2024} / 1 / 15});
    {
        // In this notation a positive number lies west of Greenwich, hence the offset of minus
        // five hours. The block ends the zone's life before the next one is set.
        TimeZone zone("EST5");
        EXPECT_EQ(localTicks(at), ticksAt(at, -hours(5)));
    }
    {
        TimeZone zone("UTC0");
        EXPECT_EQ(localTicks(at), ticksAt(at, seconds(0)));
    }
}

TEST(LocalTicks, OnlyPlainDecimalDigitsAreReadBack)
{
    struct Case {
        const char* text;
        std::optional<std::uint64_t> value;
    };
    // The largest 64-bit number is accepted and one more is refused, not wrapped. Leading zeros
    // are allowed; spaces, signs, exponents, prefixes and fractions are not.
    const Case cases[] = {
        {"638448768000000000", 638448768000000000ULL},
        {"0", 0},
        {"007", 7},
        {"18446744073709551615", 18446744073709551615ULL},
        {"18446744073709551616", std::nullopt},
        {"", std::nullopt},
        {" 12", std::nullopt},
        {"12 ", std::nullopt},
        {"+12", std::nullopt},
        {"-12", std::nullopt},
        {"1e9", std::nullopt},
        {"0x10", std::nullopt},
        {"12.5", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseTicks(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace dt::test
