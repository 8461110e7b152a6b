#pragma once

#include <glm/glm.hpp>

#include <array>
#include <span>

// The mission levels, one row each: what wins a level and how many of it,
// what the win does, which of the player's rides count on its route, its
// countdown, its own vehicles, the fights, tasks and places it opens with, and
// its objective. Every layer reads a level's facts from here.

namespace dt {

inline constexpr int missionLevelCount = 15;
inline constexpr int lastLevel = missionLevelCount - 1;

// What a level is won by, as its objective tells the player. A count target
// names the mission counter that counts it.
enum class LevelTarget { Gangsters, Civilians, Police, TrafficCars, Route, Point };

// What meeting the target count does.
enum class LevelReward { None, Complete, NextTask, EndGame };

struct Rides {
    bool bike = false;
    bool car = false;
};

// A spot in a level's streets; not placed where the level has none.
struct Place {
    bool placed = false;
    glm::vec3 position{0.0f};
};

// One of the tasks a level moves through, marker by marker: what it asks and
// where it is done (nowhere in particular for a fight or a ride).
struct LevelTask {
    const char* line;
    Place at{};
};

// A vehicle standing at a kerb; a level's own waits ahead of the start.
struct ParkedVehicle {
    bool bike;
    int model;
    glm::vec3 position;
    float yaw;
};

// Who waits for the player as a level begins.
struct Opponent {
    enum Kind { Fighter, Gunman, Officer } kind;
    glm::vec3 position;
};

struct MissionLevel {
    LevelTarget target = LevelTarget::Point;
    // How many of the target bring the reward; 0 where no count decides.
    int targetCount = 0;
    LevelReward reward = LevelReward::None;
    // Rides that pass the route's checkpoints.
    Rides checkpointRides{};
    // Rides that win the level on reaching its finish.
    Rides finishRides{};
    // Getting on the level's own vehicle moves its task on.
    Rides boardingMovesTask{};
    // Touching the task point (the informer's spot) moves the task on.
    Place taskPoint{};
    // Reaching it wins the level.
    Place completePoint{};
    // The finish shows once the level's fight is won.
    bool finishAfterFight = false;
    // Seconds on the countdown; 0 for levels without one.
    float countdown = 0.0f;
    // The route's checkpoints, in driving order, each the middle of a leg
    // along the streets; the finish comes after the last.
    std::span<const glm::vec3> checkpoints{};
    Place routeFinish{};
    std::span<const ParkedVehicle> vehicles{};
    // Arrows from here toward where the level's car waits.
    Place carPointers{};
    // Where the level's car is driven through once the fight is won.
    Place dropOff{};
    std::span<const Opponent> opponents{};
    std::span<const LevelTask> tasks{};
    // The informer the player shoves until he talks, the hit-and-run target.
    bool informer = false;
    // A ring of officers drops round the player as the level starts.
    bool policeRing = false;
    // The briefing comes by phone; without the call the objective shows at once.
    bool briefingCall = true;
    // What the objective panel tells the player.
    const char* objective = "";
};

namespace detail {
using O = Opponent;
// Close enough to the player's start that each fight begins as the level does.
inline constexpr Opponent level1Fight[] = {{O::Fighter, {3, 0, 10}}};
inline constexpr Opponent level3Fight[] = {
    {O::Fighter, {-5, 0, 10}}, {O::Fighter, {5, 0, 11}}, {O::Gunman, {0, 0, 13}}};
inline constexpr Opponent level5Fight[] = {{O::Officer, {-4, 0, 11}}, {O::Officer, {4, 0, 12}}};
inline constexpr Opponent crewFight[] = {
    {O::Fighter, {-6, 0, 9}}, {O::Fighter, {6, 0, 9}}, {O::Gunman, {-3, 0, 13}}, {O::Gunman, {3, 0, 13}}};

// Every leg runs along a street; each can be driven well inside the level's
// countdown, and even run on foot by a player who does not dawdle.
inline constexpr glm::vec3 bikeRoute[] = {{30, 0, 0}, {60, 0, -30}, {90, 0, -60}, {120, 0, 0}};
inline constexpr glm::vec3 carRoute[] = {{0, 0, -30}, {-30, 0, -60}, {-60, 0, -90}, {0, 0, -120}};
inline constexpr glm::vec3 raceRoute[] = {{0, 0, 30}, {30, 0, 60}, {60, 0, 90}, {0, 0, 120}, {-60, 0, 60}};

// At the kerb ahead of the start, in view as the level begins and clear of
// the coins on the first street, pointing the way of the level's first
// checkpoint.
inline constexpr ParkedVehicle level6Vehicles[] = {{true, 1, {5.6f, 0, 10}, 180}};
inline constexpr ParkedVehicle level9Vehicles[] = {{false, 5, {-5.6f, 0, 12}, 180}, {true, 4, {5.6f, 0, 12}, 180}};
inline constexpr ParkedVehicle level10Vehicles[] = {{false, 1, {5.6f, 0, 22}, 0}};
inline constexpr ParkedVehicle level12Vehicles[] = {{false, 5, {5.6f, 0, 12}, 0}};

// Where the level vehicles, the informer's spot and the meeting points are.
inline constexpr LevelTask level6Tasks[] = {
    {"Get on the motorbike at the kerb ahead", {true, {5.6f, 0, 10}}},
    {"Ride through every checkpoint to the finish"},
};
inline constexpr LevelTask level9Tasks[] = {
    {"Take the car or the motorbike ahead", {true, {0, 0, 12}}},
    {"Hit every checkpoint and reach the finish"},
    {"Hit every checkpoint and reach the finish"},
};
inline constexpr LevelTask level10Tasks[] = {
    {"Take down the four gangsters"},
    {"Drive the car to the drop-off point", {true, {0, 0, 115}}},
};
inline constexpr LevelTask level13Tasks[] = {
    {"Meet the informer at the marked spot", {true, {0, 0, 22}}},
    {"Shove the informer until he talks, or head for the final point", {true, {-30, 0, 60}}},
};
inline constexpr LevelTask level14Tasks[] = {
    {"Walk up to the meeting point", {true, {0, 0, 22}}},
    {"Take out the three bosses"},
};
} // namespace detail

inline constexpr std::array<MissionLevel, missionLevelCount> missionLevels{{
    {.completePoint = {true, {0, 0, 45}},
     .objective = "Your first job in Downtown: get to the meeting point marked on your map."},
    {.target = LevelTarget::Gangsters, .targetCount = 1, .reward = LevelReward::Complete,
     .opponents = detail::level1Fight, .briefingCall = false,
     .objective = "A thug from the Eastside crew is selling on our corner. Take him down."},
    {.target = LevelTarget::Civilians, .targetCount = 2, .reward = LevelReward::Complete,
     .objective = "Two loudmouths have been talking to the cops. Shut them up for good."},
    {.target = LevelTarget::Gangsters, .targetCount = 3, .reward = LevelReward::Complete,
     .opponents = detail::level3Fight,
     .objective = "Three gangsters are muscling in on our turf. Put all three on the pavement."},
    {.target = LevelTarget::TrafficCars, .targetCount = 3, .reward = LevelReward::Complete,
     .objective = "Send the street a message: wreck three cars from the passing traffic."},
    {.target = LevelTarget::Police, .targetCount = 2, .reward = LevelReward::Complete,
     .opponents = detail::level5Fight,
     .objective = "Two police officers are asking too many questions. Take them out."},
    {.target = LevelTarget::Route, .checkpointRides = {.bike = true, .car = true}, .finishRides = {.bike = true},
     .boardingMovesTask = {.bike = true}, .countdown = 150.0f, .checkpoints = detail::bikeRoute,
     .routeFinish = {true, {120, 0, 40}}, .vehicles = detail::level6Vehicles, .tasks = detail::level6Tasks,
     .objective = "Grab the motorbike and ride through every checkpoint to the finish before time runs out."},
    {.target = LevelTarget::Gangsters, .targetCount = 4, .reward = LevelReward::Complete,
     .opponents = detail::crewFight,
     .objective = "The harbour crew sent four of their best. Make sure none of them walks away."},
    {.target = LevelTarget::Police, .targetCount = 4, .reward = LevelReward::Complete, .policeRing = true,
     .objective = "The heat is on. Take out four police officers before they close the net."},
    {.target = LevelTarget::Route, .checkpointRides = {.bike = true, .car = true}, .finishRides = {.car = true},
     .boardingMovesTask = {.bike = true, .car = true}, .countdown = 180.0f, .checkpoints = detail::carRoute,
     .routeFinish = {true, {60, 0, -120}}, .vehicles = detail::level9Vehicles, .carPointers = {true, {-8, 0, 6}},
     .tasks = detail::level9Tasks,
     .objective = "Take a car, hit every checkpoint and reach the finish before the clock runs out."},
    {.target = LevelTarget::Gangsters, .targetCount = 4, .reward = LevelReward::NextTask,
     .finishRides = {.car = true}, .finishAfterFight = true, .vehicles = detail::level10Vehicles,
     .dropOff = {true, {0, 0, 115}}, .opponents = detail::crewFight, .tasks = detail::level10Tasks,
     .objective = "Clear four gangsters out of the warehouse, then drive to the drop-off point."},
    {.target = LevelTarget::Civilians, .targetCount = 4, .reward = LevelReward::Complete,
     .objective = "Stir up panic downtown: take out four civilians."},
    {.target = LevelTarget::Route, .checkpointRides = {.car = true}, .finishRides = {.car = true},
     .countdown = 200.0f, .checkpoints = detail::raceRoute, .routeFinish = {true, {-60, 0, -40}},
     .vehicles = detail::level12Vehicles, .carPointers = {true, {-8, 0, 6}},
     .objective = "Race a car through every checkpoint and reach the finish in time."},
    {.taskPoint = {true, {0, 0, 22}}, .completePoint = {true, {-30, 0, 60}}, .tasks = detail::level13Tasks,
     .informer = true,
     .objective = "Meet the informer at the marked spot, then head for the final point."},
    {.target = LevelTarget::Gangsters, .targetCount = 3, .reward = LevelReward::EndGame, .tasks = detail::level14Tasks,
     .objective = "The last job. Carry the briefcase and take out the three bosses."},
}};

// What a level number from outside the missions reads: nothing to count,
// no rides, no countdown.
inline constexpr MissionLevel outsideMissions{};

constexpr const MissionLevel& missionLevel(int level)
{
    return level >= 0 && level < missionLevelCount ? missionLevels[static_cast<std::size_t>(level)] : outsideMissions;
}

} // namespace dt
