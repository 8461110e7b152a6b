/*
 * Formats impression records as labelled text and as a JSON-style object; doubled braces print
 * single ones, and revenue 0.0 becomes 0.00000.
 */
#include "platform/ads/mediation_types.h"

#include <fmt/format.h>

namespace dt::ads {

std::string ImpressionData::toString() const
{
    return fmt::format("ImpressionData{{adUnit='{}', adNetwork='{}', revenue={:.5f}}}", adUnit, adNetwork, revenue);
}

std::string ImpressionData::allData() const
{
    return fmt::format("{{\"adUnit\":\"{}\",\"adNetwork\":\"{}\",\"revenue\":{:.5f}}}", adUnit, adNetwork, revenue);
}

} // namespace dt::ads
