#include "app/options.h"

#include "app/scenario_commands.h"
#include "app/test_scenes.h"
#include "autoplay/autoplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace dt {

namespace {

// Succeeds only if from_chars uses up the whole text. "12" gives 12, while "12x", " 12", "+12" and
// an empty text give nullopt, as does a number too large for the type. An unsigned type also
// refuses a minus sign.
template <class Number>
std::optional<Number> parseNumber(const std::string& text)
{
    Number n{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return n;
}

// Both bounds are allowed values. The option's name is passed in only for the message.
int wholeNumberIn(const std::string& option, const std::string& text, int low, int high)
{
    auto n = parseNumber<int>(text);
    if (!n || *n < low || *n > high)
        throw std::invalid_argument(option + " needs a whole number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", got \"" + text + "\"");
    return *n;
}

// "0,3,12", ranges such as "0-14", and "kit" for the kit district.
std::vector<int> autoplayLevels(const std::string& text)
{
    auto bad = [&] {
        return std::invalid_argument("--autoplay needs levels 0 to 14 or kit, like 0,3,12 or 0-14,kit, got \"" + text +
                                     "\"");
    };
    std::vector<int> levels;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t dash = item.find('-');
        if (dash == std::string::npos) {
            auto level = autoplayLevel(item);
            if (!level)
                throw bad();
            levels.push_back(*level);
        } else {
            auto low = autoplayLevel(item.substr(0, dash)), high = autoplayLevel(item.substr(dash + 1));
            if (!low || !high || *low == kitDistrictLevel || *high == kitDistrictLevel || *low > *high)
                throw bad();
            for (int level = *low; level <= *high; ++level)
                levels.push_back(level);
        }
        if (comma == std::string::npos)
            return levels;
        start = comma + 1;
    }
}

// "--record --headless" is a forgotten value, not a file named "--headless".
void refuseOptionAsValue(const std::string& option, const std::string& value)
{
    if (value.starts_with("--"))
        throw std::invalid_argument(option + " needs a value, got the option \"" + value +
                                    "\" (a file of that name is written ./" + value + ")");
}

std::string joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words)
        out += (out.empty() ? "" : ", ") + w;
    return out;
}

} // namespace

std::string usage()
{
    return "Usage: downtown [options]\n"
           "  --headless           run without a window\n"
           "  --scenario FILE      run a scenario script headless; exit 0 only if every expectation held\n"
           "  --window             (with --scenario) play the script in a window at real speed, drawing each\n"
           "                       frame; --screenshot FILE then saves the last frame of the script\n"
           "  --autoplay [LEVELS]  the game plays the levels itself (default: 0-14,kit), a line per level;\n"
           "                       \"story\" plays 0 to 14 in a row, each begun by the result panel's Next;\n"
           "                       exit 0 only if every one was won (in a window any key or click takes over)\n"
           "  --data-dir DIR       where saved progress, analytics and caches live\n"
           "                       (default: $XDG_DATA_HOME/downtown or ~/.local/share/downtown)\n"
           "  --seed N             fix the random numbers\n"
           "  --record FILE        write every input of the session (and the seed) to FILE; the game steps\n"
           "                       fixed frames of 1/60 s and prints the world's digest at the end\n"
           "  --replay FILE        play a recorded session back (headless or in a window) and print its digest\n"
           "  --screenshot FILE    (window) save a PNG of the frame shown after --after seconds, then exit\n"
           "  --after SECONDS      real time before the screenshot (default 0: the first frame);\n"
           "                       with --bench-frames, seconds of game played before measuring\n"
           "  --bench-frames N     (window) draw N frames, print their minimum, median, 95th percentile\n"
           "                       and maximum time, then exit\n"
           "  --gles               (window) draw on OpenGL ES 3.0 instead of desktop OpenGL 3.3\n"
           "  --insets L,T,R,B     the safe area's insets in pixels (a phone's cutout and corners)\n"
           "  --dpi N              the screen's dots per inch (default: what the display reports)\n"
           "  --help               show this text\n"
           "In the window: W A S D move, right mouse button + mouse look, Escape back or pause,\n"
           "F1 frame times, F11 or Alt+Enter full screen, F12 screenshot into the data directory.\n"
           "Scenario commands, one a line (# starts a comment):\n" +
           scenarioCommandList();
}

std::filesystem::path defaultDataDirectory()
{
    // An empty variable counts as unset; joining onto an empty path would give a directory
    // relative to wherever the game was started.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "downtown";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "downtown";
    // With neither variable set, the data goes below the current directory, so it depends on where
    // the game is started.
    return std::filesystem::current_path() / "downtown-data";
}

Options parseOptions(const std::vector<std::string>& args)
{
    Options options;
    bool afterGiven = false;
    bool headlessGiven = false;
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size() || args[i + 1].empty())
            throw std::invalid_argument(args[i] + " needs a value");
        refuseOptionAsValue(args[i], args[i + 1]);
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
            headlessGiven = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--scenario") {
            options.scenario = value(i);
            options.headless = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--autoplay") {
            if (i + 1 < args.size() && args[i + 1] == "story") {
                ++i;
                options.autoplayStory = true;
                options.autoplay = storyLevels();
            } else if (i + 1 < args.size() && !args[i + 1].empty() && !args[i + 1].starts_with("--"))
                options.autoplay = autoplayLevels(args[++i]);
            else
                options.autoplay = allAutoplayLevels();
        } else if (arg == "--data-dir") {
            options.dataDirectory = value(i);
        } else if (arg == "--seed") {
            const std::string& text = value(i);
            auto seed = parseNumber<std::uint32_t>(text);
            if (!seed)
                throw std::invalid_argument("--seed needs a whole number from 0 to 4294967295, got \"" + text + "\"");
            options.seed = *seed;
        } else if (arg == "--record") {
            options.record = value(i);
        } else if (arg == "--replay") {
            options.replay = value(i);
        } else if (arg == "--screenshot") {
            options.screenshot = value(i);
        } else if (arg == "--after") {
            const std::string& text = value(i);
            auto seconds = parseNumber<double>(text);
            if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0)
                throw std::invalid_argument("--after needs a number of seconds, 0 or more, got \"" + text + "\"");
            options.screenshotAfter = *seconds;
            afterGiven = true;
        } else if (arg == "--bench-frames") {
            options.benchFrames = wholeNumberIn(arg, value(i), 1, 1000000);
        } else if (arg == "--test-scene") {
            const std::string& name = value(i);
            if (std::ranges::find(testSceneNames(), name) == testSceneNames().end())
                throw std::invalid_argument("--test-scene needs one of " + joined(testSceneNames()) + ", got \"" +
                                            name + "\"");
            options.testScene = name;
        } else if (arg == "--quality") {
            options.quality = wholeNumberIn(arg, value(i), 0, 2);
        } else if (arg == "--window-size") {
            const std::string& text = value(i);
            auto cross = text.find('x');
            auto width = parseNumber<int>(text.substr(0, cross));
            auto height = cross == std::string::npos ? std::nullopt : parseNumber<int>(text.substr(cross + 1));
            if (!width || !height || *width < 64 || *height < 64 || *width > 8192 || *height > 8192)
                throw std::invalid_argument("--window-size needs WIDTHxHEIGHT in pixels, 64 to 8192 each, got \"" +
                                            text + "\"");
            options.windowSize = std::pair{*width, *height};
        } else if (!parseDisplayOption(args, i, options.display)) {
            throw std::invalid_argument("unknown argument \"" + arg + "\"");
        }
    }
    if (options.window && !options.scenario)
        throw std::invalid_argument("--window goes with --scenario (play and --autoplay open a window by themselves)");
    if (options.window && headlessGiven)
        throw std::invalid_argument("--window and --headless do not go together");
    if (options.window) {
        if (afterGiven || options.benchFrames || options.testScene || options.quality)
            throw std::invalid_argument("--scenario --window takes --screenshot and --window-size only: the picture "
                                        "is taken at the script's end, in the window the script plays in");
        options.headless = false;
    }
    if (afterGiven && !options.screenshot && !options.benchFrames)
        throw std::invalid_argument("--after goes with --screenshot or --bench-frames");
    if (options.benchFrames)
        options.benchAfter = std::exchange(options.screenshotAfter, 0.0);
    if (options.screenshot && options.benchFrames)
        throw std::invalid_argument("--screenshot and --bench-frames do not go together");
    const bool windowOnly =
        options.screenshot || options.benchFrames || options.testScene || options.quality || options.windowSize;
    if (windowOnly && options.headless)
        throw std::invalid_argument(std::string(options.scenario ? "--scenario" : "--headless") +
                                    " runs without a window, which --screenshot, --bench-frames, --test-scene, "
                                    "--quality and --window-size need");
    if (options.display.openGlEs && options.headless)
        throw std::invalid_argument("--gles picks the window's graphics: it does not go with --headless or a "
                                    "--scenario without --window");
    if (options.autoplay && options.scenario)
        throw std::invalid_argument(
            "--autoplay and --scenario do not go together (a script has its own autoplay command)");
    if (options.replay && (options.record || options.scenario || options.autoplay || options.seed ||
                           options.benchFrames || options.testScene || options.screenshot))
        throw std::invalid_argument("--replay plays the recording's own seed and inputs: it goes with no --record, "
                                    "--scenario, --autoplay, --seed, --bench-frames, --test-scene or --screenshot");
    if (options.record && (options.scenario || options.benchFrames || options.testScene))
        throw std::invalid_argument("--record goes with play or --autoplay, not with --scenario, --bench-frames or "
                                    "--test-scene");
    if (options.dataDirectory.empty())
        options.dataDirectory = defaultDataDirectory();
    return options;
}

} // namespace dt
