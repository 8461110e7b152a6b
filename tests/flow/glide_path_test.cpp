/*
 * Moves one object along a timed glide and checks its eased position, its rest at the end and its
 * final facing.
 */
#include "flow/glide_path.h"
#include "platform/engine.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

TEST(GlidePath, EasesFromStartToEndAndStaysThere)
{
    Engine engine;
    SceneObject& bus = engine.world().create("Bus");
    auto& glide = bus.add<GlidePath>();
    glide.from = {{0, 0, -100}, lookRotation({0, 0, 1})};
    glide.to = {{0, 0, 100}, lookRotation({1, 0, 0})};
    glide.seconds = 4.0f;
    // A frame of no length lets the glide take its start pose without using up any time.
    engine.frame(0.0f);
    EXPECT_EQ(bus.transform().position(), glm::vec3(0, 0, -100)) << "starts where it begins";
    struct Step {
        float after; // seconds since the start
        float z;
    };
    // Smoothstep: slow at both ends, half way at half time.
    const Step steps[] = {{1, -100 + 200 * 0.15625f}, {2, 0}, {3, -100 + 200 * 0.84375f}, {4, 100}, {6, 100}};
    // Counts the time already run, so each step adds only the difference. After 1 of 4 s,
    // smoothstep gives 3/16 - 2/64 = 0.15625, so z is -68.75.
    float done = 0;
    for (const Step& s : steps) {
        while (done < s.after - 1e-4f) {
            engine.frame(0.25f);
            done += 0.25f;
        }
        EXPECT_NEAR(bus.transform().position().z, s.z, 1e-3f) << s.after;
    }
    glm::vec3 facing = bus.transform().forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f) << "turned to the end pose";
}

} // namespace
} // namespace dt::test
