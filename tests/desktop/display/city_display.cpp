#include "display_fixture.h"

#include "content/city_blocks.h"
#include "platform/input/camera.h"

namespace dt::test {
namespace {

// The grass of an open middle block seen from a walker's eye height: it must
// draw in its own green, near and far, not fade to the colour of the sky
// (fog worked out at the corners of one huge shape fogs all of it).
class DisplayCity : public DisplayTest {};

TEST_F(DisplayCity, TheGroundDrawsGreenNearAndFar)
{
    buildCityBlocks(engine->world().create("City"));
    SceneObject& eye = engine->world().create("Eye");
    eye.transform().setPosition({-30.0f, 1.7f, -12.0f});
    eye.transform().lookAt({-30.0f, 0.0f, -30.0f});
    Camera& camera = eye.add<Camera>();
    camera.isMain = true;
    frames(3);
    const PixelImage picture = capture();
    for (glm::vec3 ground : {glm::vec3{-30, 0, -16}, glm::vec3{-30, 0, -30}, glm::vec3{-26, 0, -45}}) {
        SCOPED_TRACE(::testing::Message() << "ground at z " << ground.z);
        glm::vec3 s = camera.worldToScreenPoint(ground);
        glm::u8vec4 p = picture.at(static_cast<int>(s.x), picture.height - 1 - static_cast<int>(s.y));
        EXPECT_GT(p.g, p.b + 15) << int(p.r) << "," << int(p.g) << "," << int(p.b);
        EXPECT_GT(p.g, p.r + 10) << int(p.r) << "," << int(p.g) << "," << int(p.b);
    }
}

} // namespace
} // namespace dt::test
