#include "flow/scene_link.h"
#include "platform/engine.h"

#include "support/game_test.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

class SceneLinkTest : public GameTest {
protected:
    void SetUp() override
    {
        engine.scenes().add(0, "Start", [this] { link = &world.create("Link").add<SceneLink>(); });
        engine.scenes().add(6, "Far", [this] { world.create("Arrived"); });
        // The builder that sets link runs in the frame after this call.
        engine.scenes().load(0);
        frame();
        ASSERT_NE(link, nullptr);
    }

    SceneLink* link = nullptr;
};

TEST_F(SceneLinkTest, LoadsItsSceneInNormalTime)
{
    link->scene = 6;
    engine.clock().setTimeScale(0.2f);
    world.call(*link, "Load");
    frame();
    EXPECT_EQ(engine.scenes().current(), 6);
    EXPECT_NE(world.find("Arrived"), nullptr);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.0f);
}

TEST_F(SceneLinkTest, AnUnknownSceneIsLoggedAndPlayGoesOn)
{
    link->scene = 42;
    world.call(*link, "Load");
    frame();
    EXPECT_EQ(engine.scenes().current(), 0);
    EXPECT_TRUE(engine.log().contains("SceneLink: no scene 42"));
}

} // namespace
} // namespace dt::test
