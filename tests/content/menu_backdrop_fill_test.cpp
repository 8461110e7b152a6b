#include "content/content.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "support/frames.h"
#include "support/scenery_boxes.h"
#include "support/screen_shapes.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <vector>

namespace dt::test {
namespace {

constexpr int mainMenu = 1;

class MenuBackdropFill : public ::testing::TestWithParam<ScreenShape> {};

// The menu's street reaches every edge of the picture: below the skyline the
// sides and the bottom show street or buildings, never the end of the street
// with the sky under it; only what looks upward may show sky.
TEST_P(MenuBackdropFill, TheStreetAndItsBuildingsReachEveryEdgeOfTheScreen)
{
    Engine engine{};
    registerContent(engine);
    engine.screen().setSize(GetParam().width, GetParam().height);
    ASSERT_TRUE(engine.scenes().load(mainMenu));
    engine.frame(frameSeconds);
    engine.frame(frameSeconds);
    const SceneObject* environment = engine.world().findAny("Environment");
    Camera* camera = Camera::main(engine.screen());
    ASSERT_TRUE(environment);
    ASSERT_TRUE(camera);
    const std::vector<Box> backdrop = drawnBoxesUnder(*environment);
    // A little above level: the skyline stands over the horizon at the sides.
    const float lookingUp = std::sin(glm::radians(2.0f));
    int looked = 0;
    for (float along = 0.0f; along <= 1.0f; along += 1.0f / 32)
        for (glm::vec2 at : {glm::vec2(along, 0), glm::vec2(0, along), glm::vec2(1, along)}) {
            const Ray ray = camera->viewportPointToRay(at);
            if (glm::normalize(ray.direction).y > lookingUp)
                continue;
            ++looked;
            SCOPED_TRACE(fmt::format("picture point {}, {}", at.x, at.y));
            EXPECT_TRUE(rayMeetsAny(ray, backdrop)) << "looks past the street's end";
        }
    EXPECT_GT(looked, 40);
}

INSTANTIATE_TEST_SUITE_P(MenuBackdrop, MenuBackdropFill, ::testing::ValuesIn(phoneShapes), ShapeName{});

} // namespace
} // namespace dt::test
