#include "platform/physics/internal/contact_pairs.h"

#include <gtest/gtest.h>

namespace dt {
namespace {

// Keys as the physics world makes them: serials that grow, paired with many others.
std::uint64_t keyOf(std::uint32_t i) { return contactKey(1 + i / 7, 1000 + i * 13); }

TEST(PairIndexTest, FindsEveryKeyAcrossGrowthAndForgetsThemWhenCleared)
{
    PairIndex index;
    EXPECT_EQ(index.find(keyOf(0)), PairIndex::none);
    constexpr std::uint32_t count = 3000;
    for (std::uint32_t i = 0; i < count; ++i)
        ASSERT_EQ(index.findOrAdd(keyOf(i), i), i);
    for (std::uint32_t i = 0; i < count; ++i)
        ASSERT_EQ(index.find(keyOf(i)), i) << "key " << i;
    // A key already there keeps its first position.
    EXPECT_EQ(index.findOrAdd(keyOf(5), 99999), 5u);
    EXPECT_EQ(index.find(contactKey(1, 2)), PairIndex::none);

    index.clear();
    for (std::uint32_t i = 0; i < count; i += 97)
        EXPECT_EQ(index.find(keyOf(i)), PairIndex::none);
    EXPECT_EQ(index.findOrAdd(keyOf(7), 0), 0u);
    EXPECT_EQ(index.find(keyOf(7)), 0u);
}

} // namespace
} // namespace dt
