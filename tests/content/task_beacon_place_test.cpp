#include "game/mission_table.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace dt::test {
namespace {

// A task's beacon is a column 2 m across and a level vehicle's marker one
// 0.8 m across: this far apart, the two stand side by side, never one round
// the other.
constexpr float columnsApart = 3.0f;

TEST(TaskBeaconPlace, NoTaskColumnStandsRoundALevelsOwnVehicle)
{
    for (int level = 0; level < missionLevelCount; ++level) {
        const MissionLevel& row = missionLevel(level);
        for (const LevelTask& task : row.tasks) {
            if (!task.at.placed)
                continue;
            for (const ParkedVehicle& vehicle : row.vehicles) {
                const glm::vec2 apart(task.at.position.x - vehicle.position.x, task.at.position.z - vehicle.position.z);
                EXPECT_GE(glm::length(apart), columnsApart) << "level " << level << ": \"" << task.line << "\"";
            }
        }
    }
}

} // namespace
} // namespace dt::test
