#pragma once

#include <optional>
#include <string_view>

namespace dt {

// Numbers as scripts write them: the whole text is the number, and a value
// the types cannot hold is no number. Nothing here throws.
std::optional<long long> wholeNumber(std::string_view text);
// Finite values only: "inf", "nan" and overflowing exponents are refused.
std::optional<double> realNumber(std::string_view text);

} // namespace dt
