#include "services/analytics_custom.h"

#include "platform/engine.h"
#include "support/frames.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace dt::test {
namespace {

using analytics::ProgressionStatus;
using analytics::Record;

analytics_custom& startFacade(Engine& engine, const std::string& name = "analytics_custom")
{
    auto& facade = engine.world().create(name).add<analytics_custom>();
    engine.frame(frameSeconds);
    return facade;
}

using Send = std::function<void(analytics_custom&)>;

// Calls the operation by name, as a button or a scenario would.
Send bound(std::string operation, Argument argument = {})
{
    return [operation, argument](analytics_custom& facade) { facade.world().call(facade, operation, argument); };
}

// An empty status or score is an expectation too: the optionals are compared whole, so an event
// that carries a value where none is expected fails.
struct EventCase {
    const char* label;
    Send send;
    const char* kind;
    std::optional<ProgressionStatus> status;
    const char* name;
    std::optional<int> score;
};

TEST(analytics_custom, EachOperationSendsItsOneEvent)
{
    const EventCase cases[] = {
        {"Customevent", bound("Customevent", std::string("User On MainMenu")), "design", {}, "User On MainMenu", {}},
        {"Progression_Start", bound("Progression_Start", 3), "progression", ProgressionStatus::Start, "Level 3", {}},
        {"Progression_Start 0",
         [](analytics_custom& f) { f.Progression_Start(0); },
         "progression",
         ProgressionStatus::Start,
         "Level 0",
         {}},
        {"Progression_Complete", [](analytics_custom& f) { f.Progression_Complete(3, 3900); }, "progression",
         ProgressionStatus::Complete, "Level 3", 3900},
        {"Progression_Complete 14", [](analytics_custom& f) { f.Progression_Complete(14, 4000); }, "progression",
         ProgressionStatus::Complete, "Level 14", 4000},
        {"Progression_Failed", [](analytics_custom& f) { f.Progression_Failed(0, 350); }, "progression",
         ProgressionStatus::Fail, "Level 0", 350},
        {"LogGarageEvent", bound("LogGarageEvent"), "progression", ProgressionStatus::Start, "OpenGarage", {}},
        {"LogGamePause", bound("LogGamePause"), "design", {}, "GamePaused", {}},
        {"LogPauseRestart", bound("LogPauseRestart"), "design", {}, "PauseRestart", {}},
        {"LogPauseHome", bound("LogPauseHome"), "design", {}, "PauseHome", {}},
        {"LogGameOverHome", bound("LogGameOverHome"), "design", {}, "GameOverHome", {}},
        {"LogGameOverRestart", bound("LogGameOverRestart"), "design", {}, "GameOverRestart", {}},
        {"LogGameOverNext", bound("LogGameOverNext"), "design", {}, "GameOverNext", {}},
        {"LogShopOpen", bound("LogShopOpen"), "design", {}, "EnterShop", {}},
        {"LogShopClose", bound("LogShopClose"), "design", {}, "ExitShop", {}},
    };
    for (const auto& c : cases) {
        Engine engine;
        auto& facade = startFacade(engine);
        c.send(facade);
        const auto& records = facade.sdk().recorded();
        ASSERT_EQ(records.size(), 1u) << c.label;
        EXPECT_EQ(records[0].kind, c.kind) << c.label;
        EXPECT_EQ(records[0].status, c.status) << c.label;
        EXPECT_EQ(records[0].name, c.name) << c.label;
        EXPECT_EQ(records[0].score, c.score) << c.label;
    }
}

TEST(analytics_custom, EventsCarryTheScenarioClock)
{
    Engine engine;
    auto& facade = startFacade(engine);
    // 24 * 400 hours is 400 days, far enough that a stamp taken from the system clock could not
    // fall between the two readings.
    const auto ahead = std::chrono::hours(24 * 400);
    engine.application().moveClock(ahead);
    // ISO-8601 UTC texts of one format sort as their times do.
    const std::string before = analytics::isoUtc(engine.application().now());
    facade.LogShopOpen();
    const std::string after = analytics::isoUtc(engine.application().now());
    const std::string& time = facade.sdk().recorded().at(0).time;
    // Both bounds are inclusive, because readings taken close together can give the same text.
    EXPECT_LE(before, time);
    EXPECT_LE(time, after);
    // Guards against the engine clock not having moved at all, which the two bounds alone would
    // not notice. The day of slack absorbs the time the test itself takes.
    EXPECT_GT(time, analytics::isoUtc(std::chrono::system_clock::now() + ahead - std::chrono::hours(24)));
}

TEST(analytics_custom, InstanceIsTheLatestStartedFacade)
{
    Engine engine;
    auto& first = engine.world().create("First").add<analytics_custom>();
    EXPECT_FALSE(analytics_custom::instance) << "set before the facade started";
    engine.frame(frameSeconds);
    EXPECT_EQ(analytics_custom::instance.get(), &first);
    auto& second = startFacade(engine, "Second");
    EXPECT_EQ(analytics_custom::instance.get(), &second);
    engine.world().destroy(second.object());
    engine.frame(frameSeconds);
    EXPECT_FALSE(analytics_custom::instance);
}

TEST(analytics_custom, NoInstanceBeforeAnyFacadeOrAfterAnEarlierRun)
{
    {
        // The inner scope ends this engine's life before the next one begins, so a static instance
        // left over from the first run would show up below.
        Engine engine;
        startFacade(engine);
        ASSERT_TRUE(analytics_custom::instance);
    }
    Engine engine;
    EXPECT_FALSE(analytics_custom::instance);
}

TEST(analytics_custom, KeepsRecordsInMemoryWithoutADataDirectory)
{
    // The default engine is given no data directory, so the SDK has no file path, yet recording
    // must go on.
    Engine engine;
    auto& facade = startFacade(engine);
    facade.Customevent("Splash Scene");
    EXPECT_TRUE(facade.sdk().file().empty());
    EXPECT_EQ(facade.sdk().recorded().size(), 1u);
}

TEST(analytics_custom, WritesToTheEnginesDataDirectoryAcrossRuns)
{
    const TempDir dir("dt-facade");
    for (const char* name : {"First time Game Started", "Splash Scene"}) {
        Engine engine(EngineOptions{.dataDirectory = dir});
        startFacade(engine).Customevent(name);
    }
    const auto records = analytics::readFile(dir / analytics::Sdk::fileName);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "First time Game Started");
    EXPECT_EQ(records[1].name, "Splash Scene");
}

// The facade hands the application's trip to the background to the SDK,
// and events sent in the background are still kept.
TEST(analytics_custom, TheApplicationPauseReachesTheSdk)
{
    Engine engine;
    analytics_custom& facade = startFacade(engine);
    engine.setApplicationPaused(true);
    EXPECT_TRUE(facade.sdk().paused());
    facade.LogGamePause();
    EXPECT_EQ(facade.sdk().recorded().back().name, "GamePaused");
    engine.setApplicationPaused(false);
    EXPECT_FALSE(facade.sdk().paused());
}

} // namespace
} // namespace dt::test
