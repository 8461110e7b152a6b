/*
 * Checks the throttle and steer that steerToward gives for a car's position, facing, speed and
 * target point. Points are x and z pairs; positive steer turns right and negative throttle brakes.
 * Most cases allow a range, so that small tuning changes don't break them.
 */
#include "autoplay/steering.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

// A car at the origin facing +z (north); +x lies to its right.
TEST(Steering, TheWheelFollowsTheHeadingErrorAndTheThrottleTheTurnAhead)
{
    // Bounds are inclusive, so an equal low and high demand that exact value.
    struct Case {
        const char* what;
        float speed;
        glm::vec2 point;
        float throttleLow, throttleHigh, steerLow, steerHigh;
    };
    // The point {5, 100} is about 3 degrees to the right and needs only a slight turn, while {30,
    // 5} is about 80 degrees off and needs full lock. {0.5, -20} is almost straight behind, and
    // its small offset to the right decides the side.
    const Case cases[] = {
        {"far ahead, from rest: full throttle, wheel straight", 0.0f, {0, 100}, 1.0f, 1.0f, 0.0f, 0.0f},
        {"far ahead at cruising speed: hold it", 13.0f, {0, 100}, -0.05f, 0.05f, 0.0f, 0.0f},
        {"a little right: a little right lock", 10.0f, {5, 100}, 0.0f, 1.0f, 0.05f, 0.2f},
        {"hard right: full right lock, slow", 10.0f, {30, 5}, -1.0f, -0.9f, 1.0f, 1.0f},
        {"hard left: full left lock", 2.0f, {-30, 5}, 0.3f, 1.0f, -1.0f, -1.0f},
        {"behind: full lock, crawling", 3.5f, {0.5f, -20}, -0.05f, 0.05f, 1.0f, 1.0f},
        {"near the point at speed: brake", 13.0f, {0, 12}, -1.0f, -0.5f, 0.0f, 0.0f},
        {"on the point while moving: brake", 3.0f, {0, 0}, -1.0f, -1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const Pedals p = steerToward({0, 0}, {0, 1}, c.speed, c.point);
        EXPECT_GE(p.throttle, c.throttleLow) << c.what;
        EXPECT_LE(p.throttle, c.throttleHigh) << c.what;
        EXPECT_GE(p.steer, c.steerLow) << c.what;
        EXPECT_LE(p.steer, c.steerHigh) << c.what;
    }
}

TEST(Steering, TheErrorIsTakenInTheCarsOwnFrame)
{
    // Facing east (+x), a point to the north lies on its left.
    const Pedals north = steerToward({10, 10}, {1, 0}, 5.0f, {10, 40});
    // Exact comparison works because the steering is at its full lock of 1 either way.
    EXPECT_EQ(north.steer, -1.0f);
    const Pedals south = steerToward({10, 10}, {2, 0}, 5.0f, {10, -40});
    EXPECT_EQ(south.steer, 1.0f) << "the facing need not be of unit length";
}

} // namespace
} // namespace dt::test
