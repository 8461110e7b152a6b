#include "display_fixture.h"

#include "app/screenshot.h"
#include "app/test_scenes.h"
#include "game/vocabulary.h"
#include "platform/character/third_person_camera.h"
#include "platform/input/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/render_shape.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace dt::test {
namespace {

// The open street as play starts, with a red-clad passer-by stepping right
// between the follow camera and the player.
class DisplaySeeThrough : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        ASSERT_TRUE(loadTestScene(*engine, "gameplay"));
        frames(30);
        view = engine->world().findComponent<ThirdPersonCamera>();
        ASSERT_NE(view, nullptr);
        player = view->target.get();
        ASSERT_NE(player, nullptr);
    }
    PixelImage picture(const std::string& name)
    {
        PixelImage shown = capture();
        if (const char* folder = std::getenv("DOWNTOWN_DISPLAY_PICTURES"))
            writePng(shown, std::filesystem::path(folder) / (name + ".png"));
        return shown;
    }

    ThirdPersonCamera* view = nullptr;
    SceneObject* player = nullptr;
};

// The passer-by is drawn faint and the player shows through him, where an
// eye pulled in front of him would have been inside his head.
TEST_F(DisplaySeeThrough, APasserByInTheWayIsSeenThroughAndThePlayerShows)
{
    const Camera* eye = Camera::main(engine->screen());
    ASSERT_NE(eye, nullptr);
    const glm::vec3 chest = player->transform().position() + glm::vec3(0, 1.2f, 0);
    const glm::vec3 at = eye->worldToScreenPoint(chest);
    const PixelImage clear = picture("see_through_clear");
    const glm::ivec2 pixel{static_cast<int>(at.x), clear.height - 1 - static_cast<int>(at.y)};
    ASSERT_TRUE(pixel.x >= 0 && pixel.y >= 0 && pixel.x < clear.width && pixel.y < clear.height);

    SceneObject& someone = engine->world().create("Someone");
    someone.setTag(tag::Pedestrains);
    BodySettings body;
    body.mass = 70.0f;
    body.kinematic = true;
    someone.add<RigidBody>(body);
    someone.add<Collider>(capsuleShape(0.3f, 1.8f, Axis::Y, {0, 0.9f, 0}));
    RenderShape& coat = someone.add<RenderShape>();
    coat.shape = ShapeKind::Capsule;
    coat.size = {0.6f, 1.8f, 0.6f};
    coat.centre = {0, 0.9f, 0};
    coat.colour = {1.0f, 0.0f, 0.0f, 1.0f};
    const glm::vec3 from = eye->transform().position();
    const glm::vec3 feet = player->transform().position();
    someone.transform().setPosition(glm::mix(glm::vec3(from.x, feet.y, from.z), feet, 0.45f));
    frames(2);
    const PixelImage crossed = picture("see_through_crossed");
    const glm::u8vec4 before = clear.at(pixel.x, pixel.y);
    const glm::u8vec4 now = crossed.at(pixel.x, pixel.y);
    EXPECT_LT(now.r, 200) << "not the passer-by's red coat drawn solid";
    EXPECT_GT(now.b, before.b / 2) << "his blue shirt shows through";
    EXPECT_NE(now, before) << "the passer-by is there, faintly";
}

} // namespace
} // namespace dt::test
