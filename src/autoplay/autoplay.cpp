#include "autoplay/autoplay.h"

#include "autoplay/world_digest.h"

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

std::string levelLabel(int level) { return level == kitDistrictLevel ? "kit district" : fmt::format("level {}", level); }

std::string resultLabel(LevelResult result)
{
    switch (result) {
    case LevelResult::Won: return "won";
    case LevelResult::Failed: return "failed";
    case LevelResult::TimedOut: return "timed out";
    }
    return "";
}

std::string describe(const LevelPlay& play)
{
    return fmt::format("{:<12}  {:<9}  {:6.1f} s game  {:5.2f} s wall", levelLabel(play.level),
                       resultLabel(play.result), play.gameSeconds, play.wallSeconds);
}

LevelPlay playLevel(Engine& engine, int level, const std::function<bool()>& frame)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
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
    play.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return play;
}

bool playLevels(Engine& engine, const std::vector<int>& levels, const std::function<bool()>& frame, std::ostream& out)
{
    int won = 0;
    double game = 0.0, wall = 0.0;
    for (int level : levels) {
        LevelPlay play = playLevel(engine, level, frame);
        if (!play.finished) {
            out << fmt::format("{}: stopped after {:.1f} s game", levelLabel(level), play.gameSeconds) << std::endl;
            break;
        }
        out << describe(play) << std::endl;
        won += play.result == LevelResult::Won;
        game += play.gameSeconds;
        wall += play.wallSeconds;
    }
    out << fmt::format("autoplay: {} of {} won, {:.1f} s game, {:.2f} s wall", won, levels.size(), game, wall)
        << std::endl;
    out << "digest: " << worldDigest(engine) << std::endl;
    return won == static_cast<int>(levels.size());
}

} // namespace dt
