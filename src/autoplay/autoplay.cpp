#include "autoplay/autoplay.h"

#include "autoplay/world_digest.h"

#include "game/mission_table.h"
#include "game/vocabulary.h"
#include "platform/engine.h"
#include "platform/preference_store.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <ostream>

namespace dt {

namespace {

// Longer than any level takes a player who keeps at it.
constexpr long levelFrameLimit = 300 * 60;

// Through the menu's choice of mode and level, as a player picks them.
void chooseLevel(Engine& engine, int level)
{
    PreferenceStore& prefs = engine.preferences();
    prefs.setInt(key::Mode, mode::mission);
    prefs.setInt(key::CurrentLevel, level);
}

std::function<void(int)>& levelStartListener()
{
    // Built on first use, so it exists whenever a caller sets or reads it.
    static std::function<void(int)> listener;
    return listener;
}

} // namespace

void setLevelStartListener(std::function<void(int level)> listener) { levelStartListener() = std::move(listener); }

void startLevel(Engine& engine, int level)
{
    if (levelStartListener())
        levelStartListener()(level);
    if (level != kitDistrictLevel)
        chooseLevel(engine, level);
    engine.scenes().load(level == kitDistrictLevel ? scene::kitDistrict : scene::gameplay);
}

std::optional<int> autoplayLevel(std::string_view text)
{
    if (text == "kit")
        return kitDistrictLevel;
    int level = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (ec != std::errc() || end != text.data() + text.size() || level < 0 || level > lastLevel)
        return std::nullopt;
    return level;
}

std::vector<int> allAutoplayLevels()
{
    std::vector<int> levels;
    for (int level = 0; level <= lastLevel; ++level)
        levels.push_back(level);
    levels.push_back(kitDistrictLevel);
    return levels;
}

std::vector<int> storyLevels()
{
    std::vector<int> levels = allAutoplayLevels();
    levels.pop_back();
    return levels;
}

std::string levelLabel(int level)
{
    return level == kitDistrictLevel ? "kit district" : fmt::format("level {}", level);
}

std::string resultLabel(LevelResult result)
{
    switch (result) {
    case LevelResult::Won:
        return "won";
    case LevelResult::Failed:
        return "failed";
    case LevelResult::TimedOut:
        return "timed out";
    }
    return "";
}

std::string describe(const LevelPlay& play)
{
    return fmt::format("{:<12}  {:<9}  {:6.1f} s game  {:5.2f} s wall", levelLabel(play.level),
                       resultLabel(play.result), play.gameSeconds, play.wallSeconds);
}

namespace {

// Plays the level now in the scene to its result panel, counting its frames.
void playToResult(Autopilot& pilot, const std::function<bool()>& frame, LevelPlay& play)
{
    long frames = 0;
    play.finished = true;
    while (frames < levelFrameLimit) {
        if (auto result = pilot.result()) {
            play.result = *result;
            break;
        }
        pilot.step();
        if (!frame()) {
            play.finished = false;
            break;
        }
        ++frames;
    }
    play.gameSeconds = static_cast<double>(frames) * autoplayFrameSeconds;
}

// Lines and the summary of a run, the game time of a stopped level included.
class RunReport {
public:
    explicit RunReport(std::ostream& out) : out_(out) {}
    // False once the run is stopped.
    bool add(const LevelPlay& play)
    {
        game_ += play.gameSeconds;
        wall_ += play.wallSeconds;
        if (!play.finished) {
            out_ << fmt::format("{}: stopped after {:.1f} s game", levelLabel(play.level), play.gameSeconds)
                 << std::endl;
            return false;
        }
        out_ << describe(play) << std::endl;
        won_ += play.result == LevelResult::Won;
        return true;
    }
    bool finish(Engine& engine, std::size_t levels)
    {
        out_ << fmt::format("autoplay: {} of {} won, {:.1f} s game, {:.2f} s wall", won_, levels, game_, wall_)
             << std::endl;
        out_ << "digest: " << worldDigest(engine) << std::endl;
        return won_ == static_cast<int>(levels);
    }

private:
    std::ostream& out_;
    int won_ = 0;
    double game_ = 0.0, wall_ = 0.0;
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

LevelPlay playLevel(Engine& engine, int level, const std::function<bool()>& frame)
{
    const auto start = std::chrono::steady_clock::now();
    LevelPlay play;
    play.level = level;
    const int sceneIndex = level == kitDistrictLevel ? scene::kitDistrict : scene::gameplay;
    // The load takes effect at the end of a frame; the scene starts on the next.
    startLevel(engine, level);
    const bool going = frame() && frame();
    if (going && engine.scenes().current() != sceneIndex) {
        play.result = LevelResult::Failed;
        play.finished = true;
    } else if (going) {
        Autopilot pilot(engine, level);
        playToResult(pilot, frame, play);
    }
    play.wallSeconds = secondsSince(start);
    return play;
}

bool playLevels(Engine& engine, const std::vector<int>& levels, const std::function<bool()>& frame, std::ostream& out)
{
    RunReport report(out);
    for (int level : levels)
        if (!report.add(playLevel(engine, level, frame)))
            break;
    return report.finish(engine, levels.size());
}

bool playStory(Engine& engine, const std::function<bool()>& frame, std::ostream& out)
{
    const std::vector<int> levels = storyLevels();
    RunReport report(out);
    startLevel(engine, levels.front());
    bool going = frame() && frame();
    for (int level : levels) {
        const auto start = std::chrono::steady_clock::now();
        LevelPlay play;
        play.level = level;
        if (going) {
            Autopilot pilot(engine, level);
            playToResult(pilot, frame, play);
            // On to the next level by the panel's Next, as a player goes.
            while (play.finished && play.result == LevelResult::Won && level != levels.back() && pilot.result()) {
                pilot.step();
                play.finished = frame();
                play.gameSeconds += autoplayFrameSeconds;
            }
            going = play.finished;
        } else {
            play.finished = false;
        }
        play.wallSeconds = secondsSince(start);
        if (!report.add(play) || play.result != LevelResult::Won)
            break;
    }
    return report.finish(engine, levels.size());
}

} // namespace dt
