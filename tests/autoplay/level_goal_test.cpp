#include "autoplay/level_goals.h"

#include "support/game_test.h"

#include <gtest/gtest.h>

#include <string>

namespace dt::test {
namespace {

// Four officers closing a ring round the player, as a police level sends them.
class LevelGoalTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        officer("North", {0, 0, 9.2f});
        officer("East", {9.2f, 0, 0});
        officer("South", {0, 0, -9.2f});
        officer("West", {-9.2f, 0, 0});
    }
    SceneObject& officer(const std::string& name, glm::vec3 at)
    {
        SceneObject& o = place(name, at);
        o.setTag("Police");
        return o;
    }
    std::string goalFrom(glm::vec3 from, const std::string& chosen = "")
    {
        const SceneObject* kept = chosen.empty() ? nullptr : world.find(chosen);
        auto goal = nextGoal(world, LevelTarget::Police, nullptr, from, {}, kept);
        return goal ? goal->object->name() : "none";
    }
};

TEST_F(LevelGoalTest, AVictimOnceChosenStaysTheGoalWhileTheRingIsAsNear)
{
    // A player swaying a few centimetres at the ring's centre.
    const glm::vec3 sway[] = {{0.1f, 0, 0}, {0, 0, 0.1f}, {-0.1f, 0, 0}, {0, 0, -0.1f}};
    EXPECT_EQ(goalFrom(sway[0]), "East");
    EXPECT_EQ(goalFrom(sway[1]), "North") << "unkept, the nearest by a hair wins";
    for (glm::vec3 from : sway)
        EXPECT_EQ(goalFrom(from, "West"), "West");
}

TEST_F(LevelGoalTest, AnotherClearlyNearerOrTheChosenOneDownEndsTheChoice)
{
    EXPECT_EQ(goalFrom({0, 0, 0.9f}, "South"), "South") << "1.8 m farther is within the lead";
    EXPECT_EQ(goalFrom({0, 0, 1.5f}, "South"), "North") << "3 m farther is not";
    world.find("South")->setActive(false);
    EXPECT_EQ(goalFrom({1, 0, -3}, "South"), "East") << "one gone from the level is no goal";
}

} // namespace
} // namespace dt::test
