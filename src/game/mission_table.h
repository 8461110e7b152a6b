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

// Who speaks on a briefing call, in the order of the call's cast.
enum class Speaker { Sal, Nico, You, Rosa };

struct BriefingLine {
    Speaker speaker;
    const char* text;
};

// A vehicle standing at a kerb; a level's own waits ahead of the start.
struct ParkedVehicle {
    bool bike;
    int model;
    glm::vec3 position;
    float yaw;
};

// Who waits for the player as a level begins. A talker is a passer-by who
// stands chatting, marked over his head and on the map as the level's mark.
struct Opponent {
    enum Kind { Fighter, Gunman, Officer, Talker } kind;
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
    // Coin spawners along the way.
    std::span<const glm::vec3> coinDrops{};
    std::span<const LevelTask> tasks{};
    // The informer the player shoves until he talks, the hit-and-run target.
    bool informer = false;
    // A ring of officers drops round the player as the level starts.
    bool policeRing = false;
    // The briefing comes by phone; without the call the objective shows at once.
    bool briefingCall = true;
    std::span<const BriefingLine> briefing{};
    // What the objective panel tells the player.
    const char* objective = "";
};

// The row of a level, by its number; a number from outside the missions
// reads a row with nothing to count, no rides and no countdown.
constexpr const MissionLevel& missionLevel(int level);

// --- the rows ---

inline constexpr MissionLevel outsideMissions{};

namespace detail {
using O = Opponent;
// Close enough to the player's start that each fight begins as the level does.
inline constexpr Opponent level5Fight[] = {{O::Officer, {-4, 0, 11}}, {O::Officer, {4, 0, 12}}};
// A newcomer's first fights wait on the pavement up the street, beyond the
// reach at which enemies come for the player: he sees them, chooses his
// fists or draws and aims, and the fight starts when he walks up. The three
// stand apart, so they come at him one after another.
inline constexpr Opponent level1Fight[] = {{O::Fighter, {6.5f, 0, 17}}};
inline constexpr Opponent level3Fight[] = {
    {O::Fighter, {-6.5f, 0, 19}}, {O::Fighter, {6.5f, 0, 22}}, {O::Gunman, {-6.5f, 0, 27}}};
// The two who talk too much, chatting on the pavement up the street.
inline constexpr Opponent loudmouths[] = {{O::Talker, {-6.8f, 0, 20}}, {O::Talker, {-7.4f, 0, 21.2f}}};
inline constexpr Opponent crewFight[] = {
    {O::Fighter, {-6, 0, 9}}, {O::Fighter, {6, 0, 9}}, {O::Gunman, {-3, 0, 13}}, {O::Gunman, {3, 0, 13}}};

// On the way to the first job's meeting point.
inline constexpr glm::vec3 firstJobCoins[] = {{1.5f, 0.6f, 18}, {1.5f, 0.6f, 26}, {1.5f, 0.6f, 34}};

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

// Where the level vehicles, the informer's spot and the meeting points are. A
// task done at a vehicle stands on the pavement beside it, where the player
// walks up to it: round the vehicle itself its column would hide the vehicle's
// own marker.
inline constexpr LevelTask level6Tasks[] = {
    {"Get on the motorbike at the kerb ahead", {true, {8.8f, 0, 10}}},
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

// What each level's briefing call says, line by line.
inline constexpr BriefingLine level0Briefing[] = {
    {Speaker::Sal, "So you're the new face Nico keeps talking about."},
    {Speaker::You, "Word is you need someone who doesn't ask questions."},
    {Speaker::Sal, "Walk to the yellow marker down the street. Reach it and the job's yours."},
};
inline constexpr BriefingLine level1Briefing[] = {
    {Speaker::Nico, "One of the Eastside boys is dealing on our corner."},
    {Speaker::You, "Want me to ask him to leave?"},
    {Speaker::Nico, "Ask him with your fists. Once is enough."},
};
inline constexpr BriefingLine level2Briefing[] = {
    {Speaker::Sal, "Two loudmouths have been chatting with the cops."},
    {Speaker::You, "Names?"},
    {Speaker::Sal, "You'll know them. They're the ones still talking. Make it two fewer."},
};
inline constexpr BriefingLine level3Briefing[] = {
    {Speaker::Nico, "Three of Moreno's guys are on our turf tonight."},
    {Speaker::Nico, "One of them carries a piece. Watch him."},
    {Speaker::You, "Three on the pavement. Got it."},
};
inline constexpr BriefingLine level4Briefing[] = {
    {Speaker::Sal, "The street has forgotten who runs it."},
    {Speaker::You, "What do you want me to do?"},
    {Speaker::Sal, "Wreck three cars in the traffic. Let them hear the noise."},
};
inline constexpr BriefingLine level5Briefing[] = {
    {Speaker::Rosa, "Two officers have been sniffing around my bar."},
    {Speaker::You, "Rosa? Since when do you call me?"},
    {Speaker::Rosa, "Since Sal said you fix problems. Two problems, two fixes."},
};
inline constexpr BriefingLine level6Briefing[] = {
    {Speaker::Nico, "There's a bike waiting for you. Fast one."},
    {Speaker::Nico, "Ride through every checkpoint before the clock runs out."},
    {Speaker::You, "And if I'm late?"},
    {Speaker::Nico, "Then don't be."},
};
inline constexpr BriefingLine level7Briefing[] = {
    {Speaker::Sal, "The harbour crew sent four of their best."},
    {Speaker::You, "Their best? That'll take a minute."},
    {Speaker::Sal, "Take two. None of them walks away."},
};
inline constexpr BriefingLine level8Briefing[] = {
    {Speaker::Rosa, "The whole precinct is out looking for you."},
    {Speaker::You, "Let them look."},
    {Speaker::Rosa, "Four of them get close enough to find you. Make sure they don't."},
};
inline constexpr BriefingLine level9Briefing[] = {
    {Speaker::Nico, "Grab a car. The arrows show you where."},
    {Speaker::Nico, "Hit every checkpoint and reach the finish before time's up."},
    {Speaker::You, "Sounds like a Sunday drive."},
};
inline constexpr BriefingLine level10Briefing[] = {
    {Speaker::Sal, "Four gangsters are holed up in the warehouse."},
    {Speaker::Sal, "Clear them out, then get a car to the drop-off."},
    {Speaker::You, "One thing at a time."},
};
inline constexpr BriefingLine level11Briefing[] = {
    {Speaker::Nico, "Sal wants panic on the streets. Real panic."},
    {Speaker::You, "Nobody innocent was part of the deal."},
    {Speaker::Nico, "Four of them. Don't make me call him back."},
};
inline constexpr BriefingLine level12Briefing[] = {
    {Speaker::Sal, "Last race. The long route, all the way round the blocks."},
    {Speaker::Sal, "Every checkpoint, then the finish, before the clock runs out."},
    {Speaker::You, "Keep the engine warm for me."},
};
inline constexpr BriefingLine level13Briefing[] = {
    {Speaker::Rosa, "My informer knows who sold us out. He's by the marked spot."},
    {Speaker::Rosa, "Pick up the briefcase on the way. Push him around a bit if he won't talk."},
    {Speaker::You, "Then?"},
    {Speaker::Rosa, "Then the gate to the final point opens for you."},
};
inline constexpr BriefingLine level14Briefing[] = {
    {Speaker::Sal, "This is it. The three bosses meet tonight."},
    {Speaker::Sal, "Walk up to the meeting point and they'll come out."},
    {Speaker::You, "After tonight, Downtown answers to us."},
    {Speaker::Sal, "After tonight, it answers to you."},
};
} // namespace detail

inline constexpr std::array<MissionLevel, missionLevelCount> missionLevels{{
    {.completePoint = {true, {0, 0, 45}},
     .coinDrops = detail::firstJobCoins,
     .briefing = detail::level0Briefing,
     .objective = "Your first job in Downtown: get to the meeting point marked on your map."},
    {.target = LevelTarget::Gangsters,
     .targetCount = 1,
     .reward = LevelReward::Complete,
     .opponents = detail::level1Fight,
     .briefingCall = false,
     .briefing = detail::level1Briefing,
     .objective = "A thug from the Eastside crew is selling on our corner. Take him down."},
    {.target = LevelTarget::Civilians,
     .targetCount = 2,
     .reward = LevelReward::Complete,
     .opponents = detail::loudmouths,
     .briefing = detail::level2Briefing,
     .objective = "Two loudmouths have been talking to the cops. Shut them up for good."},
    {.target = LevelTarget::Gangsters,
     .targetCount = 3,
     .reward = LevelReward::Complete,
     .opponents = detail::level3Fight,
     .briefing = detail::level3Briefing,
     .objective = "Three gangsters are muscling in on our turf. Put all three on the pavement."},
    {.target = LevelTarget::TrafficCars,
     .targetCount = 3,
     .reward = LevelReward::Complete,
     .briefing = detail::level4Briefing,
     .objective = "Send the street a message: wreck three cars from the passing traffic."},
    {.target = LevelTarget::Police,
     .targetCount = 2,
     .reward = LevelReward::Complete,
     .opponents = detail::level5Fight,
     .briefing = detail::level5Briefing,
     .objective = "Two police officers are asking too many questions. Take them out."},
    {.target = LevelTarget::Route,
     .checkpointRides = {.bike = true, .car = true},
     .finishRides = {.bike = true},
     .boardingMovesTask = {.bike = true},
     .countdown = 150.0f,
     .checkpoints = detail::bikeRoute,
     .routeFinish = {true, {120, 0, 40}},
     .vehicles = detail::level6Vehicles,
     .tasks = detail::level6Tasks,
     .briefing = detail::level6Briefing,
     .objective = "Grab the motorbike and ride through every checkpoint to the finish before time runs out."},
    {.target = LevelTarget::Gangsters,
     .targetCount = 4,
     .reward = LevelReward::Complete,
     .opponents = detail::crewFight,
     .briefing = detail::level7Briefing,
     .objective = "The harbour crew sent four of their best. Make sure none of them walks away."},
    {.target = LevelTarget::Police,
     .targetCount = 4,
     .reward = LevelReward::Complete,
     .policeRing = true,
     .briefing = detail::level8Briefing,
     .objective = "The heat is on. Take out four police officers before they close the net."},
    {.target = LevelTarget::Route,
     .checkpointRides = {.bike = true, .car = true},
     .finishRides = {.car = true},
     .boardingMovesTask = {.bike = true, .car = true},
     .countdown = 180.0f,
     .checkpoints = detail::carRoute,
     .routeFinish = {true, {60, 0, -120}},
     .vehicles = detail::level9Vehicles,
     .carPointers = {true, {-8, 0, 6}},
     .tasks = detail::level9Tasks,
     .briefing = detail::level9Briefing,
     .objective = "Take a car, hit every checkpoint and reach the finish before the clock runs out."},
    {.target = LevelTarget::Gangsters,
     .targetCount = 4,
     .reward = LevelReward::NextTask,
     .finishRides = {.car = true},
     .finishAfterFight = true,
     .vehicles = detail::level10Vehicles,
     .dropOff = {true, {0, 0, 115}},
     .opponents = detail::crewFight,
     .tasks = detail::level10Tasks,
     .briefing = detail::level10Briefing,
     .objective = "Clear four gangsters out of the warehouse, then drive to the drop-off point."},
    {.target = LevelTarget::Civilians,
     .targetCount = 4,
     .reward = LevelReward::Complete,
     .briefing = detail::level11Briefing,
     .objective = "Stir up panic downtown: take out four civilians."},
    {.target = LevelTarget::Route,
     .checkpointRides = {.car = true},
     .finishRides = {.car = true},
     .countdown = 200.0f,
     .checkpoints = detail::raceRoute,
     .routeFinish = {true, {-60, 0, -40}},
     .vehicles = detail::level12Vehicles,
     .carPointers = {true, {-8, 0, 6}},
     .briefing = detail::level12Briefing,
     .objective = "Race a car through every checkpoint and reach the finish in time."},
    {.taskPoint = {true, {0, 0, 22}},
     .completePoint = {true, {-30, 0, 60}},
     .tasks = detail::level13Tasks,
     .informer = true,
     .briefing = detail::level13Briefing,
     .objective = "Meet the informer at the marked spot, then head for the final point."},
    {.target = LevelTarget::Gangsters,
     .targetCount = 3,
     .reward = LevelReward::EndGame,
     .tasks = detail::level14Tasks,
     .briefing = detail::level14Briefing,
     .objective = "The last job. Carry the briefcase and take out the three bosses."},
}};

constexpr const MissionLevel& missionLevel(int level)
{
    return level >= 0 && level < missionLevelCount ? missionLevels[static_cast<std::size_t>(level)] : outsideMissions;
}

} // namespace dt
