/*
 * Parses numbers with std::from_chars, which ignores the locale and skips no leading spaces, and
 * gives nullopt for text it cannot use in full.
 */
#include "app/scenario_numbers.h"

#include <charconv>
#include <cmath>

namespace dt {

namespace {

template <class Number>
std::optional<Number> parsed(std::string_view text)
{
    Number value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "12x" from_chars succeeds with 12 but leaves end at the x, so the text is refused.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<long long> wholeNumber(std::string_view text) { return parsed<long long>(text); }

std::optional<double> realNumber(std::string_view text)
{
    auto value = parsed<double>(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

} // namespace dt
