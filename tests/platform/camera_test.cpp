#include "platform/engine.h"
#include "platform/input/camera.h"
#include "platform/screen.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dt::test {
namespace {

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    Camera& camera(const std::string& name, float depth = 0.0f, bool isMain = false)
    {
        Camera& c = world.create(name).add<Camera>();
        c.depth = depth;
        c.isMain = isMain;
        return c;
    }

    Engine engine{};
    World& world = engine.world();
};

struct Placed {
    float depth;
    bool isMain;
    bool enabled = true;
    bool active = true;
};

struct MainCase {
    std::string name;
    std::vector<Placed> cameras;
    // Index of the expected main camera; none for null.
    std::optional<std::size_t> expected;
};

TEST(CameraMain, MarkedLiveCameraElseTheDeepestLiveOne)
{
    const MainCase cases[] = {
        {"no cameras", {}, std::nullopt},
        {"deepest unmarked", {{0, false}, {5, false}, {-2, false}}, 1},
        {"marked beats deeper", {{0, true}, {5, false}}, 0},
        {"disabled marked is passed over", {{0, true, false}, {5, false}, {2, false}}, 1},
        {"marked on an inactive object is passed over", {{0, true, true, false}, {-1, false}}, 1},
        {"an inactive deeper camera does not count", {{0, false}, {9, false, true, false}}, 0},
        {"only dead cameras", {{0, true, false}, {3, false, true, false}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        std::vector<Camera*> made;
        for (const Placed& s : c.cameras) {
            Camera& cam = engine.world().create("Camera").add<Camera>();
            cam.depth = s.depth;
            cam.isMain = s.isMain;
            cam.setEnabled(s.enabled);
            cam.object().setActive(s.active);
            made.push_back(&cam);
        }
        EXPECT_EQ(Camera::main(engine.screen()), c.expected ? made[*c.expected] : nullptr);
    }
}

TEST_F(CameraTest, CamerasJoinAndLeaveAsTheyComeAndGo)
{
    Camera& near = camera("Near", 1);
    Camera& far = camera("Far", 3);
    EXPECT_EQ(Camera::main(engine.screen()), &far);
    far.object().setActive(false);
    EXPECT_EQ(Camera::main(engine.screen()), &near);
    far.object().setActive(true);
    EXPECT_EQ(Camera::main(engine.screen()), &far);
    world.destroy(far.object());
    engine.frame(frameSeconds);
    EXPECT_EQ(Camera::main(engine.screen()), &near);
    EXPECT_EQ(engine.screen().cameras(), (std::vector<Camera*>{&near}));
}

TEST_F(CameraTest, ViewportAndWorldRoundTrip)
{
    Camera& cam = camera("Cam");
    cam.transform().setPosition({1, 2, 3});
    cam.transform().setEulerAngles({10, 30, 5});
    const glm::vec3 viewportPoints[] = {{0.5f, 0.5f, 10}, {0, 0, 1}, {1, 1, 50}, {0.25f, 0.8f, 3}, {-0.5f, 1.5f, 7}};
    for (const auto& v : viewportPoints) {
        glm::vec3 world = cam.viewportToWorldPoint(v);
        expectNear(cam.worldToViewportPoint(world), v);
        EXPECT_NEAR(glm::dot(world - cam.transform().position(), cam.transform().forward()), v.z, 1e-3f);
    }
}

TEST_F(CameraTest, PictureEdgesFollowFieldOfViewAndScreenShape)
{
    engine.screen().setSize(1000, 500);
    Camera& cam = camera("Cam");
    cam.fieldOfView = 90.0f;
    cam.transform().setEulerAngles({0, 90, 0});
    glm::vec3 at = cam.transform().position();
    glm::vec3 ahead = cam.transform().forward() * 10.0f;
    // At 90 degrees the picture is as tall as it is far, and twice as wide on a 2:1 screen.
    expectNear(cam.worldToViewportPoint(at + ahead), {0.5f, 0.5f, 10});
    expectNear(cam.worldToViewportPoint(at + ahead + cam.transform().right() * 20.0f), {1.0f, 0.5f, 10});
    expectNear(cam.worldToViewportPoint(at + ahead + cam.transform().up() * 10.0f), {0.5f, 1.0f, 10});
    expectNear(cam.worldToScreenPoint(at + ahead - cam.transform().right() * 10.0f), {250, 250, 10});
    expectNear(cam.screenToWorldPoint({250, 250, 10}), at + ahead - cam.transform().right() * 10.0f);
    EXPECT_LT(cam.worldToViewportPoint(at - ahead).z, 0.0f) << "behind the camera";
}

// A 90-degree camera on a 2:1 screen at the origin looking along +x: at 10 m
// ahead the picture reaches 20 m right and left and 10 m up and down.
TEST_F(CameraTest, MaySeeASphereThatReachesIntoThePicture)
{
    engine.screen().setSize(1000, 500);
    Camera& cam = camera("Cam");
    cam.fieldOfView = 90.0f;
    cam.farClip = 100.0f;
    cam.transform().setEulerAngles({0, 90, 0});
    const glm::vec3 ahead = cam.transform().forward(), right = cam.transform().right(), up = cam.transform().up();
    struct Case {
        const char* what;
        glm::vec3 centre;
        float radius;
        bool seen;
    } cases[] = {
        {"in the middle", ahead * 10.0f, 0.5f, true},
        {"just inside the right edge", ahead * 10.0f + right * 19.5f, 0.1f, true},
        {"beyond the right edge", ahead * 10.0f + right * 22.0f, 0.5f, false},
        {"beyond the right edge by less than its radius", ahead * 10.0f + right * 21.0f, 1.0f, true},
        {"above the top", ahead * 10.0f + up * 12.0f, 1.0f, false},
        {"below the bottom, reaching in", ahead * 10.0f - up * 10.5f, 1.0f, true},
        {"behind the camera", -ahead * 5.0f, 1.0f, false},
        {"behind, but round the eye", -ahead * 0.2f, 1.0f, true},
        {"beyond the far plane", ahead * 103.0f, 2.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cam.maySee(cam.transform().position() + c.centre, c.radius), c.seen) << c.what;
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndTheCentreOneLooksForward)
{
    Camera& cam = camera("Cam");
    cam.nearClip = 0.5f;
    cam.transform().setPosition({4, 1, -2});
    cam.transform().setEulerAngles({20, -45, 0});
    Ray centre = cam.viewportPointToRay({0.5f, 0.5f});
    expectNear(centre.direction, cam.transform().forward());
    expectNear(centre.origin, cam.transform().position() + cam.transform().forward() * 0.5f);

    glm::vec2 corner = engine.screen().size() * glm::vec2(0.9f, 0.1f);
    Ray ray = cam.screenPointToRay(corner);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    glm::vec3 onRay = ray.at(20.0f);
    glm::vec3 seen = cam.worldToScreenPoint(onRay);
    EXPECT_NEAR(seen.x, corner.x, 1e-2f);
    EXPECT_NEAR(seen.y, corner.y, 1e-2f);
}

TEST_F(CameraTest, MatricesAgreeWithThePointConversions)
{
    Camera& cam = camera("Cam");
    cam.transform().setPosition({-3, 2, 8});
    cam.transform().setEulerAngles({15, 200, 0});
    const glm::vec3 points[] = {{0, 0, 0}, {-5, 3, 1}, {2, 2, 20}};
    for (const auto& p : points) {
        glm::vec3 viewport = cam.worldToViewportPoint(p);
        glm::vec4 clip = cam.projectionMatrix() * cam.viewMatrix() * glm::vec4(p, 1.0f);
        EXPECT_NEAR(clip.w, viewport.z, 1e-3f);
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, viewport.x, 1e-3f);
        EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, viewport.y, 1e-3f);
    }
}

} // namespace
} // namespace dt::test
