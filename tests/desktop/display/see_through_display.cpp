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
#include "player/gun_switch.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace dt::test {
namespace {

// The open street as play starts, the follow camera behind the player, and
// a red-clad person who steps into the view.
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
    void someoneAt(glm::vec3 feet)
    {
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
        someone.transform().setPosition(feet);
    }
    // The pixel where `point` shows in `shown`.
    static glm::ivec2 pixelOf(const Camera& eye, glm::vec3 point, const PixelImage& shown)
    {
        const glm::vec3 at = eye.worldToScreenPoint(point);
        return {static_cast<int>(at.x), shown.height - 1 - static_cast<int>(at.y)};
    }
    static bool inside(glm::ivec2 p, const PixelImage& shown)
    {
        return p.x >= 0 && p.y >= 0 && p.x < shown.width && p.y < shown.height;
    }

    // How much of the picture is a strong red (the person's coat, the bars).
    static int redPixels(const PixelImage& shown)
    {
        int red = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                const glm::u8vec4 c = shown.at(x, y);
                red += c.r > c.g + 60 && c.r > c.b + 40 ? 1 : 0;
            }
        return red;
    }

    ThirdPersonCamera* view = nullptr;
    SceneObject* player = nullptr;
};

// A passer-by right between the eye and the player is drawn faint, and the
// player shows through him, where an eye pulled in front of him would have
// been inside his head.
TEST_F(DisplaySeeThrough, APasserByInTheWayIsSeenThroughAndThePlayerShows)
{
    const Camera* eye = Camera::main(engine->screen());
    ASSERT_NE(eye, nullptr);
    const glm::vec3 chest = player->transform().position() + glm::vec3(0, 1.2f, 0);
    const PixelImage clear = picture("see_through_clear");
    const glm::ivec2 pixel = pixelOf(*eye, chest, clear);
    ASSERT_TRUE(inside(pixel, clear));
    const glm::vec3 from = eye->transform().position();
    const glm::vec3 feet = player->transform().position();
    someoneAt(glm::mix(glm::vec3(from.x, feet.y, from.z), feet, 0.45f));
    frames(2);
    const PixelImage crossed = picture("see_through_crossed");
    const glm::u8vec4 before = clear.at(pixel.x, pixel.y);
    const glm::u8vec4 now = crossed.at(pixel.x, pixel.y);
    EXPECT_LT(now.r, 200) << "not the passer-by's red coat drawn solid";
    EXPECT_GT(now.b, before.b / 2) << "his blue shirt shows through";
    EXPECT_NE(now, before) << "the passer-by is there, faintly";
}

// Aiming over his shoulder, someone two metres beyond him, hidden by his
// body: he is drawn faint and the one behind him shows.
TEST_F(DisplaySeeThrough, SomeoneHiddenBehindHimWhileAimingShowsThroughHim)
{
    GunSwitch* weapons = engine->world().findComponent<GunSwitch>();
    ASSERT_NE(weapons, nullptr);
    weapons->Gun1();
    weapons->GunAiming();
    frames(90);
    const Camera* eye = Camera::main(engine->screen());
    ASSERT_NE(eye, nullptr);
    const glm::vec3 chest = player->transform().position() + glm::vec3(0, 1.1f, 0);
    const glm::vec3 beyond = chest + glm::normalize(chest - eye->transform().position()) * 2.0f;
    const int redBefore = redPixels(picture("see_through_aiming_alone"));
    someoneAt({beyond.x, player->transform().position().y, beyond.z});
    frames(2);
    const int redNow = redPixels(picture("see_through_aiming"));
    EXPECT_GT(redNow - redBefore, 8000) << "the one behind him shows through him";
}

} // namespace
} // namespace dt::test
