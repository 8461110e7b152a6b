#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dt {

class Application;

// The daily reward's wall clock: local date and time as a count of
// 100-nanosecond ticks since 0001-01-01 00:00, the form "LastTimeClicked" keeps.

inline constexpr std::uint64_t ticksPerMillisecond = 10'000;
inline constexpr std::uint64_t ticksPerSecond = 10'000'000;
// From 0001-01-01 to 1970-01-01.
inline constexpr std::uint64_t unixEpochTicks = 621'355'968'000'000'000;

// `at` as local time, with the machine's offset from UTC at that moment.
std::uint64_t localTicks(std::chrono::system_clock::time_point at);
// `at` shifted by `utcOffset` (east positive).
std::uint64_t ticksAt(std::chrono::system_clock::time_point at, std::chrono::seconds utcOffset);
// The current local time of the application's clock.
std::uint64_t localTicksNow(const Application& app);

// Decimal digits only, and within 64 bits; anything else has no value.
std::optional<std::uint64_t> parseTicks(std::string_view text);

} // namespace dt
