#include "content/city_blocks.h"
#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <utility>

namespace dt::test {
namespace {

class CityEdge : public ::testing::Test {
protected:
    void SetUp() override
    {
        buildCityBlocks(engine.world().create("City"));
        engine.frame(frameSeconds);
    }
    // How far a ray runs from `from` along `direction` before it meets something solid.
    float clearRun(glm::vec3 from, glm::vec3 direction, float reach)
    {
        auto hit = engine.physics().raycast(Ray{from, glm::normalize(direction)}, reach);
        return hit ? hit->distance : reach;
    }
    Engine engine{};
};

// Nothing drives or walks out of the city: every step of every side's kerb,
// corners too, meets a wall within a stride (in the east, just past the
// canal), low at a car's bumper and high at its roof.
TEST_F(CityEdge, EveryWayOutOfTheCityMeetsAWallAtTheKerb)
{
    const float pastCanal = canalCentreX + canalWidth / 2 + 2.0f - outerKerb;
    const std::pair<glm::vec2, float> sides[] = {{{1, 0}, pastCanal}, {{-1, 0}, 0}, {{0, 1}, 0}, {{0, -1}, 0}};
    for (auto [out, beyondKerb] : sides) {
        const glm::vec2 along{-out.y, out.x};
        for (float s = -outerKerb + 0.5f; s <= outerKerb - 0.5f; s += 1.0f) {
            const glm::vec2 at = out * (outerKerb - 0.5f) + along * s;
            for (float height : {0.4f, 1.8f}) {
                SCOPED_TRACE(fmt::format("out ({}, {}) at ({}, {}) {} m up", out.x, out.y, at.x, at.y, height));
                EXPECT_LT(clearRun({at.x, height, at.y}, {out.x, 0, out.y}, 60.0f), beyondKerb + 1.0f);
            }
        }
    }
    for (glm::vec2 corner : {glm::vec2{-1, 1}, glm::vec2{-1, -1}}) {
        SCOPED_TRACE(fmt::format("corner ({}, {})", corner.x, corner.y));
        const glm::vec2 at = corner * (outerKerb - 0.5f);
        EXPECT_LT(clearRun({at.x, 0.4f, at.y}, {corner.x, 0, corner.y}, 20.0f), 1.5f);
    }
    // Nor along the canal, past the ends of the east street.
    for (float x = outerKerb + 0.5f; x < canalCentreX + canalWidth / 2 + 2.0f; x += 1.0f)
        for (float out : {-1.0f, 1.0f}) {
            SCOPED_TRACE(fmt::format("along the canal at x {} toward z {}", x, out));
            EXPECT_LT(clearRun({x, 0.4f, out * (outerKerb - 0.5f)}, {0, 0, out}, 20.0f), 1.0f);
        }
}

// The wall stands behind the sidewalk, not on it: the outer streets and their
// sidewalks run clear from end to end.
TEST_F(CityEdge, TheOuterStreetsAndSidewalksRunClearToTheirEnds)
{
    for (float side : {-1.0f, 1.0f})
        for (float offset : {0.0f, 5.0f, outerKerb - 120.0f - 0.6f}) {
            const float line = side * (120.0f + offset);
            SCOPED_TRACE(fmt::format("line {}", line));
            EXPECT_GT(clearRun({-outerKerb + 0.6f, 0.5f, line}, {1, 0, 0}, 300.0f), 2 * outerKerb - 2.0f);
            EXPECT_GT(clearRun({line, 0.5f, -outerKerb + 0.6f}, {0, 0, 1}, 300.0f), 2 * outerKerb - 2.0f);
        }
}

} // namespace
} // namespace dt::test
