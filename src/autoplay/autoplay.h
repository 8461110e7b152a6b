#pragma once

#include "autoplay/autopilot.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dt {

class Engine;

// The level number autoplay gives the shooter-kit district, which is no
// mission level (those are 0 to 14); its scene is scene::kitDistrict.
constexpr int kitDistrictLevel = -1;
// Headless and in a window alike, so both play the same game.
constexpr double autoplayFrameSeconds = 1.0 / 60.0;

struct LevelPlay {
    int level = 0;
    LevelResult result = LevelResult::TimedOut;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    // False when the run was stopped (interrupted, or the player took over).
    bool finished = false;
};

// A mission level "0" to "14", or "kit"; nothing for anything else.
std::optional<int> autoplayLevel(std::string_view text);
// Every mission level, then the kit district.
std::vector<int> allAutoplayLevels();
// The mission levels 0 to 14, in the story's order.
std::vector<int> storyLevels();
std::string levelLabel(int level);
std::string resultLabel(LevelResult result);
// "level 3  won  41.2 s game  0.8 s wall"
std::string describe(const LevelPlay& play);

// Picks the level as the menu does and loads its scene (the load takes effect
// at the end of the next frame). A recording notes each start through the
// listener, so that its replay starts the same level at the same frame.
void startLevel(Engine& engine, int level);
void setLevelStartListener(std::function<void(int level)> listener);

// Plays one level from its scene load to its result panel, or until the game
// time runs out. `frame` advances the game one frame of 1/60 s (a window
// draws it too) and returns false when the player takes over or quits.
LevelPlay playLevel(Engine& engine, int level, const std::function<bool()>& frame);

// Plays each level, printing a line for each and a summary; true when every
// one was won. A stopped run prints what it got through.
bool playLevels(Engine& engine, const std::vector<int>& levels, const std::function<bool()>& frame, std::ostream& out);

// Plays the story as a player does, in one gameplay scene: level 0 from its
// scene load, every later one begun by the result panel's Next. Lines and
// summary as above; stops at the first level not won.
bool playStory(Engine& engine, const std::function<bool()>& frame, std::ostream& out);

} // namespace dt
