#include "display_fixture.h"

#include "content/people_content.h"
#include "content/player_content.h"
#include "platform/animation/animator.h"
#include "platform/input/camera.h"
#include "platform/render/render_environment.h"
#include "platform/render/render_shape.h"

namespace dt::test {
namespace {

// One of the playable characters seen from his right side, on a plain floor
// under a plain sky, with the player's own animator.
class DisplayPeople : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The animator's events (sounds, hit boxes) have no listener here.
        frontEnd->detach();
        EngineOptions options;
        options.headless = false;
        options.unknownOperation = UnknownOperation::Log;
        engine.reset();
        engine = std::make_unique<Engine>(options);
        frontEnd->attach(*engine);
        engine->world().create("Light").add<RenderEnvironment>();
        SceneObject& floor = engine->world().create("Floor");
        auto& ground = floor.add<RenderShape>();
        ground.shape = ShapeKind::Plane;
        ground.size = {40, 0, 40};
        ground.colour = {0.3f, 0.5f, 0.3f, 1.0f};
        ground.castShadow = false;

        SceneObject& eye = engine->world().create("Eye");
        eye.transform().setPosition({4.0f, 1.3f, 0.3f});
        eye.transform().lookAt({0.0f, 1.0f, 0.3f});
        camera = &eye.add<Camera>();
        camera->isMain = true;

        SceneObject& person = engine->world().create("Person");
        animator = &person.add<Animator>(playerAnimatorController());
        buildHumanoid(person, {playerOutfit(0), PersonMotions::Player, *animator});
        frames(20);
    }
    // The pixel under a point of the world.
    glm::u8vec4 at(const PixelImage& picture, glm::vec3 world) const
    {
        glm::vec3 s = camera->worldToScreenPoint(world);
        return picture.at(static_cast<int>(s.x), picture.height - 1 - static_cast<int>(s.y));
    }
    static int differingPixels(const PixelImage& a, const PixelImage& b, glm::ivec2 from, glm::ivec2 to)
    {
        int n = 0;
        for (int y = from.y; y < to.y; ++y)
            for (int x = from.x; x < to.x; ++x)
                n += a.at(x, y) != b.at(x, y);
        return n;
    }

    Camera* camera = nullptr;
    Animator* animator = nullptr;
};

TEST_F(DisplayPeople, APunchMovesThePunchersPixelsAndNothingElse)
{
    const PixelImage standing = capture();
    // Where the fist lands at full reach, well ahead of the body.
    const glm::vec3 reach{0.25f, 1.42f, 0.62f};
    EXPECT_EQ(at(standing, reach), at(capture(), reach)) << "standing still, the picture holds";

    animator->setBool("Combat", true);
    animator->setBool("Punch1", true);
    frames(20); // the fade in and the first third of the blow
    const PixelImage punching = capture();
    ASSERT_TRUE(animator->isInState(0, "Punch1"));

    const glm::u8vec4 before = at(standing, reach), during = at(punching, reach);
    EXPECT_NE(before, during) << "the fist is where empty air was";
    const glm::vec3 sky = camera->worldToScreenPoint({0.0f, 1.0f, 0.3f});
    const int personX = static_cast<int>(sky.x);
    const int w = standing.width, h = standing.height;
    EXPECT_GT(differingPixels(standing, punching, {personX - 300, 0}, {personX + 300, h}), 500)
        << "a punch shows as more than a speck";
    EXPECT_EQ(differingPixels(standing, punching, {0, 0}, {60, 60}), 0) << "far from the person nothing moves";
    EXPECT_EQ(differingPixels(standing, punching, {w - 60, 0}, {w, 60}), 0);
}

} // namespace
} // namespace dt::test
