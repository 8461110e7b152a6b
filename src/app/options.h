#pragma once

#include "app/display_options.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace dt {

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<std::filesystem::path> scenario;
    // With --scenario: play the script in a window at real speed, each frame
    // drawn (a --screenshot is taken at the script's end).
    bool window = false;
    // The levels the game plays by itself (-1 is the kit district).
    std::optional<std::vector<int>> autoplay;
    // "story": levels 0 to 14 played in one scene, each begun by the result panel's Next.
    bool autoplayStory = false;
    std::filesystem::path dataDirectory;
    std::optional<std::uint32_t> seed;
    // Write every input of the session to this file / play one such file
    // back; both step fixed frames of 1/60 s and print the world's digest.
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> replay;
    // With a window: save a PNG of the frame shown after `screenshotAfter`
    // seconds of real time, then exit.
    std::optional<std::filesystem::path> screenshot;
    double screenshotAfter = 0.0;
    // With a window: draw this many frames and print their times, after
    // playing `benchAfter` seconds of game in frames of 1/60 s unmeasured.
    std::optional<int> benchFrames;
    double benchAfter = 0.0;
    // Hidden, for display tests and measurements: start in one of the front
    // end's own scenes (see test_scenes.h) instead of scene 0, and at this
    // quality level.
    std::optional<std::string> testScene;
    std::optional<int> quality;
    // Hidden too: the window's size in pixels, "WIDTHxHEIGHT", for looking at
    // the interface at other screen sizes.
    std::optional<std::pair<int, int>> windowSize;
    // --gles, --insets, --dpi.
    DisplayChoice display;
};

// Throws std::invalid_argument with a one-line reason for bad arguments.
Options parseOptions(const std::vector<std::string>& args);
std::string usage();

// $XDG_DATA_HOME/downtown, or ~/.local/share/downtown.
std::filesystem::path defaultDataDirectory();

} // namespace dt
