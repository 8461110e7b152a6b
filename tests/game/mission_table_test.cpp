#include "game/mission_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace dt::test {
namespace {

bool offers(const MissionLevel& level, bool bike)
{
    return std::ranges::any_of(level.vehicles, [&](const ParkedVehicle& v) { return v.bike == bike; });
}

// The rules a row must keep for the layers that read it to agree.
TEST(MissionTable, EveryRowKeepsTheRulesTheLayersRelyOn)
{
    for (int i = 0; i < missionLevelCount; ++i) {
        SCOPED_TRACE(i);
        const MissionLevel& level = missionLevel(i);
        EXPECT_FALSE(std::string_view(level.objective).empty());
        EXPECT_FALSE(level.briefing.empty());

        const bool counted = level.target != LevelTarget::Route && level.target != LevelTarget::Point;
        EXPECT_EQ(counted, level.targetCount > 0) << "a count exactly where a counter counts";
        EXPECT_EQ(counted, level.reward != LevelReward::None) << "a count always brings something";

        const bool route = level.target == LevelTarget::Route;
        EXPECT_EQ(route, !level.checkpoints.empty());
        EXPECT_EQ(route, level.routeFinish.placed);
        EXPECT_EQ(route, level.countdown > 0.0f) << "the routes, and only they, race the clock";
        EXPECT_EQ(route, level.checkpointRides.bike || level.checkpointRides.car);

        // A ride that wins or moves the task on is one the level puts at the kerb.
        EXPECT_TRUE(offers(level, true) || !(level.finishRides.bike || level.boardingMovesTask.bike));
        EXPECT_TRUE(offers(level, false) || !(level.finishRides.car || level.boardingMovesTask.car));
    }
    EXPECT_EQ(missionLevel(lastLevel).reward, LevelReward::EndGame) << "the last level ends the game";
}

TEST(MissionTable, LevelsOutsideTheMissionsAskForNothing)
{
    for (int level : {-1, missionLevelCount, 1000}) {
        const MissionLevel& row = missionLevel(level);
        EXPECT_EQ(row.target, LevelTarget::Point) << level;
        EXPECT_EQ(row.targetCount, 0) << level;
        EXPECT_FALSE(row.checkpointRides.bike || row.checkpointRides.car || row.finishRides.bike ||
                     row.finishRides.car || row.taskPoint.placed)
            << level;
    }
}

} // namespace
} // namespace dt::test
