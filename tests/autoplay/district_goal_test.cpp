/*
 * Checks which target nextDistrictGoal picks for a player at the origin. Each test places a small
 * cast, asks for the goal as text through goalName(), then removes or reveals one piece at a time.
 * The steps build on each other, so their order can't be changed freely.
 */
#include "autoplay/level_goals.h"

#include "enemies/death_anim_play.h"
#include "platform/kit/kit_fighter.h"

#include "support/game_test.h"

#include <gtest/gtest.h>

#include <string>

namespace dt::test {
namespace {

// The kit district's cast reduced to what the autoplay looks at: fighters,
// the cyclist and his end point.
class DistrictGoalTest : public GameTest {
protected:
    // The component is the same whatever the tag, so an officer differs from a zombie here only by
    // tag.
    KitFighter& fighter(const std::string& name, const char* tag, glm::vec3 at)
    {
        SceneObject& o = place(name, at);
        o.setTag(tag);
        return o.add<KitZombie>();
    }
    SceneObject& cyclist(glm::vec3 at)
    {
        SceneObject& o = place("CyclistGangster", at);
        o.setTag("Gangster");
        o.add<DeathAnimPlay>();
        return o;
    }
    SceneObject& endPoint(glm::vec3 at, bool shown)
    {
        SceneObject& o = place("EndPoint", at);
        o.setTag("CompletePoint");
        o.setActive(shown);
        return o;
    }
    std::string goalName(const std::string& hidden = "")
    {
        // The callback stands in for the line of sight and refuses just the object with the given
        // name.
        auto goal = nextDistrictGoal(world, {0, 0, 0}, [&](const SceneObject& o) { return o.name() != hidden; });
        if (!goal)
            return "none";
        // A goal with a victim is to be shot; one without is a place to walk to.
        return goal->object->name() + (goal->victim ? " (shoot)" : " (walk)");
    }
};

TEST_F(DistrictGoalTest, FightersInSightComeFirstThenTheCyclistThenHisEndPoint)
{
    SceneObject& rider = cyclist({0, 0, 30});
    SceneObject& end = endPoint({0, 0, 40}, false);
    fighter("FarZombie", "Enemy", {0, 0, -40});
    // Distances from the player: this one 5, the officer about 11.3, the cyclist 30 and FarZombie
    // 40. FarZombie is therefore passed over even when no other fighter is left.
    KitFighter& near = fighter("NearZombie", "Enemy", {3, 0, 4});
    fighter("Officer", "PoliceMan", {-8, 0, 8});
    EXPECT_EQ(goalName(), "NearZombie (shoot)");
    EXPECT_EQ(goalName("NearZombie"), "Officer (shoot)") << "one behind a wall is passed over";
    near.enterDeath();
    EXPECT_EQ(goalName(), "Officer (shoot)") << "a fallen fighter is no goal";
    world.find("Officer")->setActive(false);
    EXPECT_EQ(goalName(), "CyclistGangster (shoot)") << "a fighter far off waits";
    rider.setActive(false);
    EXPECT_EQ(goalName(), "none") << "the end point shows only once he is down";
    end.setActive(true);
    EXPECT_EQ(goalName(), "EndPoint (walk)");
}

TEST_F(DistrictGoalTest, TheCyclistIsShotUntilHisHitCounterIsGone)
{
    SceneObject& rider = cyclist({0, 0, 30});
    // Shown from the start, so only the cyclist's DeathAnimPlay keeps it from being the goal.
    endPoint({0, 0, 40}, true);
    EXPECT_EQ(goalName(), "CyclistGangster (shoot)");
    world.destroy(*rider.get<DeathAnimPlay>());
    // Runs a frame so that the destroyed component is gone before the goal is asked for again.
    frame();
    EXPECT_EQ(goalName(), "EndPoint (walk)");
}

} // namespace
} // namespace dt::test
