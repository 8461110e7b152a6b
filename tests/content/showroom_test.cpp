#include "content/content.h"
#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "support/scenery_boxes.h"
#include "support/screen_shapes.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

namespace dt::test {
namespace {

constexpr int shopScene = 2;
constexpr int characterCount = 5;

class ShowroomTest : public ::testing::TestWithParam<ScreenShape> {};

// From each character's camera pose, every edge of the picture shows the
// room: floor or wall, never the void past its end.
TEST_P(ShowroomTest, EveryPedestalsViewIsRoomToTheEdgesOfTheScreen)
{
    Engine engine{};
    registerContent(engine);
    engine.screen().setSize(GetParam().width, GetParam().height);
    ASSERT_TRUE(engine.scenes().load(shopScene));
    engine.frame(1.0f / 60);
    const SceneObject* room = engine.world().findAny("Showroom");
    Camera* camera = Camera::main(engine.screen());
    ASSERT_TRUE(room && camera);
    const std::vector<Box> walls = drawnBoxesUnder(*room);
    ASSERT_GE(walls.size(), 2u);
    for (int c = 0; c < characterCount; ++c) {
        const SceneObject* pose = engine.world().findAny(fmt::format("CamPosition{}", c));
        ASSERT_NE(pose, nullptr);
        camera->transform().setPose(pose->transform().pose());
        for (float along = 0.0f; along <= 1.0f; along += 0.125f)
            for (glm::vec2 at : {glm::vec2(along, 0), glm::vec2(along, 1), glm::vec2(0, along), glm::vec2(1, along)}) {
                const Ray ray = camera->viewportPointToRay(at);
                SCOPED_TRACE(fmt::format("pedestal {}, picture point {}, {}", c, at.x, at.y));
                EXPECT_TRUE(rayMeetsAny(ray, walls)) << "looks past the room";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Showroom, ShowroomTest, ::testing::ValuesIn(phoneShapes), ShapeName{});

} // namespace
} // namespace dt::test
