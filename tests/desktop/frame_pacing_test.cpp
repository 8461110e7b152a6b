#include "app/frame_pacing.h"
#include "content/content.h"
#include "flow/game_controller.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "support/frames.h"

#include <gtest/gtest.h>

namespace dt::test {
namespace {

class FramePacing : public ::testing::Test {
protected:
    void SetUp() override { registerContent(engine); }
    void load(int index)
    {
        ASSERT_TRUE(engine.scenes().load(index));
        playFrames(engine, 3);
        ASSERT_EQ(engine.scenes().current(), index);
    }
    Engine engine;
};

TEST_F(FramePacing, StillScreensDrawAtThirtyAndPlayAtSixtyOrTheDisplaysRefresh)
{
    for (int still : {scene::mainMenu, scene::selection}) {
        SCOPED_TRACE(still);
        load(still);
        EXPECT_TRUE(stillScreen(engine));
        EXPECT_DOUBLE_EQ(shortestFrameSeconds(engine, false), 1.0 / 30.0);
        EXPECT_DOUBLE_EQ(shortestFrameSeconds(engine, true), 1.0 / 30.0) << "vsync alone would draw every refresh";
    }
    // The bars of the splash and loading scenes step on whole frames.
    for (int moving : {scene::splash, scene::reload, scene::gameplay}) {
        SCOPED_TRACE(moving);
        load(moving);
        EXPECT_FALSE(stillScreen(engine));
        EXPECT_DOUBLE_EQ(shortestFrameSeconds(engine, false), 1.0 / 60.0);
        EXPECT_DOUBLE_EQ(shortestFrameSeconds(engine, true), 0.0);
    }
}

TEST_F(FramePacing, APausedGameAndAResultPanelAreStill)
{
    load(scene::gameplay);
    engine.world().call(*GameController::Instance, "PauseButton");
    EXPECT_TRUE(stillScreen(engine));
    engine.world().call(*GameController::Instance, "ResumeButton");
    EXPECT_FALSE(stillScreen(engine));
    GameController::LevelCompleted = true;
    EXPECT_TRUE(stillScreen(engine));
    GameController::LevelCompleted = false;
    GameController::Levelfailed = true;
    EXPECT_TRUE(stillScreen(engine));
}

} // namespace
} // namespace dt::test
