#include "png_picture.h"

#include "support/file_test.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace dt::test {
namespace {

namespace fs = std::filesystem;

// A status of -1 means there is no exit code: the pipe could not be opened, or the process did not
// exit normally.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the executable, its error stream with its output.
Outcome run(const std::string& arguments)
{
    const std::string command = std::string("\"") + DOWNTOWN_EXECUTABLE + "\" " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return outcome;
    std::array<char, 512> chunk{};
    // fgets takes at most 511 characters at a time, so a longer line arrives in pieces and is
    // joined here.
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe))
        outcome.output += chunk.data();
    const int raw = ::pclose(pipe);
    // pclose returns a wait status, not the exit code, which has to be unpacked; a process ended
    // by a signal has none.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

// Into the kit district from the menu and a second of play there; the end
// point shows only once the cyclist is down, so the last line fails.
const char* const districtScript = "seed 3\n"
                                   "scene 1\n"
                                   "press KitDistrictBtn\n"
                                   "frames 2\n"
                                   "expect scene 6\n"
                                   "wait 1\n"
                                   "expect active Goal true\n";
const char* const failingLine = "expect active EndPoint true\n";

class DisplayScenarioWindow : public FileTest {
protected:
    // Headless and in a window, each from a fresh data directory.
    std::pair<Outcome, Outcome> bothWays(const fs::path& file, const fs::path& picture)
    {
        const std::string scenario = " --scenario \"" + file.string() + "\"";
        Outcome headless = run("--headless --data-dir \"" + (dir / "headless").string() + "\"" + scenario);
        Outcome window = run("--data-dir \"" + (dir / "window").string() + "\"" + scenario +
                             " --window --screenshot \"" + picture.string() + "\"");
        return {headless, window};
    }
};

TEST_F(DisplayScenarioWindow, PlaysTheScriptToTheHeadlessResultAndPicturesItsLastFrame)
{
    const fs::path picture = dir / "district.png";
    auto [headless, window] = bothWays(write("district.scenario", districtScript), picture);
    EXPECT_EQ(headless.status, 0) << headless.output;
    EXPECT_EQ(window.status, 0) << window.output;

    const auto image = readPng(picture);
    ASSERT_TRUE(image) << "no PNG at the script's end: " << picture;
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    EXPECT_GT(sampledColours(*image), 200u) << "a blank or flat picture";
}

TEST_F(DisplayScenarioWindow, AFailedExpectationFailsInTheWindowWithTheSameReport)
{
    const fs::path file = write("failing.scenario", std::string(districtScript) + failingLine);
    auto [headless, window] = bothWays(file, dir / "failing.png");
    EXPECT_EQ(headless.status, 1) << headless.output;
    EXPECT_EQ(window.status, headless.status) << window.output;
    const std::string report = file.string() + ":8: expected";
    EXPECT_NE(headless.output.find(report), std::string::npos) << headless.output;
    EXPECT_EQ(window.output, headless.output);
    EXPECT_TRUE(fs::exists(dir / "failing.png")) << "the picture is taken whatever the result";
}

} // namespace
} // namespace dt::test
