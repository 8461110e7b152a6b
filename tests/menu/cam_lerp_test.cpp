#include "menu/cam_lerp.h"
#include "platform/engine.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

namespace dt::test {
namespace {

class CamLerpTest : public ::testing::Test {
protected:
    CamLerpTest()
    {
        target.transform().setPosition({0, 0, 10});
        target.transform().setEulerAngles({0, 90, 0});
        camera.transform().setPosition({10, 0, 0});
        rail.parent = target;
    }
    void seconds(float s) { runFor(engine, s); }
    float distanceToTarget() const
    {
        return glm::distance(camera.transform().position(), target.transform().position());
    }

    // These initialisers depend on their order: the objects come from the engine's world and the
    // rail is added to the camera.
    Engine engine;
    SceneObject& target = engine.world().create("Target");
    SceneObject& camera = engine.world().create("Camera");
    CamLerp& rail = camera.add<CamLerp>();
};

TEST_F(CamLerpTest, GlideReachesTheTargetFiveSecondsAfterARestart)
{
    const float start = distanceToTarget();
    seconds(0.25f);
    EXPECT_GT(distanceToTarget(), 0.5f * start) << "the glide starts slowly";
    EXPECT_LT(distanceToTarget(), start);
    seconds(4.75f);
    // One spare frame, because 300 float steps may add up to slightly less than the full glide.
    engine.frame(frameSeconds);
    EXPECT_EQ(camera.transform().position(), target.transform().position());
    EXPECT_EQ(camera.transform().rotation(), target.transform().rotation());
    EXPECT_EQ(CamLerp::instance.get(), &rail);
}

TEST_F(CamLerpTest, PositionsTurnAroundTheOriginRatherThanCuttingAcross)
{
    // Both points lie 10 from the origin; a straight line would pass closer to it.
    for (int i = 0; i < 90; ++i) {
        engine.frame(frameSeconds);
        // Halfway along a straight line the camera would be at (5, 0, 5), about 7.07 from the
        // origin.
        EXPECT_NEAR(glm::length(camera.transform().position()), 10.0f, 1e-3f);
    }
}

TEST_F(CamLerpTest, OnceArrivedTheCameraFollowsAMovingTarget)
{
    seconds(5.1f);
    target.transform().setPosition({-3, 4, 2});
    engine.frame(frameSeconds);
    EXPECT_EQ(camera.transform().position(), glm::vec3(-3, 4, 2));
}

TEST_F(CamLerpTest, BrowsingRestartsTheGlideAndKeepsTheStepWithinTheTargetsChildren)
{
    struct Case {
        int children;
        std::vector<const char*> steps; // "n" next, "p" previous
        int expected;
    };
    const Case cases[] = {
        {5, {"n", "n"}, 2},           {5, {"n", "n", "n", "n", "n", "n", "n"}, 4}, {5, {"p"}, 0},
        {5, {"n", "p", "p", "p"}, 0}, {5, {"n", "n", "n", "n", "n", "n", "p"}, 3}, {1, {"n", "n"}, 0},
        {0, {"n", "p", "n"}, 0},
    };
    for (const auto& c : cases) {
        SceneObject& positions = engine.world().create("Positions");
        for (int i = 0; i < c.children; ++i)
            engine.world().create("Position", &positions);
        auto& fresh = engine.world().create("Rail").add<CamLerp>();
        fresh.parent = positions;
        for (const char* step : c.steps) {
            fresh.t = 0.5f;
            std::string(step) == "n" ? fresh.OnNext() : fresh.OnPrevious();
            EXPECT_FLOAT_EQ(fresh.t, 0.0f);
        }
        EXPECT_EQ(fresh.step(), c.expected) << c.children << " children, " << c.steps.size() << " steps";
    }
}

TEST_F(CamLerpTest, DisablingRestartsTheGlideFromTheCurrentPose)
{
    seconds(5.1f);
    ASSERT_FLOAT_EQ(distanceToTarget(), 0.0f);
    rail.setEnabled(false);
    EXPECT_FLOAT_EQ(rail.t, 0.0f);
    target.transform().setPosition({0, 0, -10});
    rail.setEnabled(true);
    engine.frame(frameSeconds);
    // The target has jumped 20 units away. A camera still counted as arrived would be on it after
    // this one frame.
    EXPECT_GT(distanceToTarget(), 15.0f) << "the camera sets off slowly again";
}

TEST_F(CamLerpTest, WithoutATargetOnlyTheGlideParameterMoves)
{
    rail.parent = nullptr;
    seconds(1.0f);
    EXPECT_EQ(camera.transform().position(), glm::vec3(10, 0, 0));
    EXPECT_NEAR(rail.t, 0.2f, 1e-3f);
}

} // namespace
} // namespace dt::test
