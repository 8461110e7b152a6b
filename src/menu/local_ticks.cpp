#include "menu/local_ticks.h"

#include "platform/application.h"

#include <charconv>
#include <ctime>

namespace dt {

namespace {
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, ticksPerSecond>>;

std::chrono::seconds localOffset(std::chrono::system_clock::time_point at)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    // When the system cannot break the time down, the result falls back to plain UTC.
    if (!localtime_r(&seconds, &local))
        return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
}
} // namespace

std::uint64_t ticksAt(std::chrono::system_clock::time_point at, std::chrono::seconds utcOffset)
{
    // The clock's own range (about 1678 to 2262) keeps this above year 1.
    std::int64_t sinceUnix = std::chrono::duration_cast<Ticks>(at.time_since_epoch() + utcOffset).count();
    // The sum is signed because moments before 1970 give a negative sinceUnix. The Unix epoch at
    // offset +3600 s gives 36,000,000,000 + 621,355,968,000,000,000 = 621,356,004,000,000,000.
    return static_cast<std::uint64_t>(sinceUnix + static_cast<std::int64_t>(unixEpochTicks));
}

std::uint64_t localTicks(std::chrono::system_clock::time_point at) { return ticksAt(at, localOffset(at)); }

std::uint64_t localTicksNow(const Application& app) { return localTicks(app.now()); }

std::optional<std::uint64_t> parseTicks(std::string_view text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still exceed 64 bits: 18446744073709551616 is reported as an error here and
    // has no value.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace dt
