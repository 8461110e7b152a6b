#include "flow/change_scene.h"
#include "flow/dont_destroy.h"
#include "flow/game_completed.h"
#include "flow/loading2.h"
#include "flow/loading_splash.h"
#include "flow/skip_cutscene.h"
#include "flow/start_scene_script.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/analytics_custom.h"
#include "support/frames.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dt::test {
namespace {

// One frame per bar step: a step waits 0.05 s of game time.
constexpr float stepFrame = 0.05f;

// The game's six scenes, empty except the one a test builds.
void addScenes(Engine& engine, int index, std::function<void()> builder)
{
    for (int i = 0; i <= 5; ++i)
        engine.scenes().add(i, "Scene" + std::to_string(i), [] {});
    // Added after the loop, so this builder takes the place of the empty scene with the same
    // index.
    engine.scenes().add(index, "Scene" + std::to_string(index), std::move(builder));
}

// Loads a scene, builds it at the end of this frame and starts it in the next.
void enter(Engine& engine, int index)
{
    // A failed ASSERT in a helper leaves the helper alone; the calling test carries on.
    ASSERT_TRUE(engine.scenes().load(index));
    engine.frame(stepFrame);
    ASSERT_EQ(engine.scenes().current(), index);
    // A frame of zero length starts the components without using up game time, so tests can count
    // their waits from zero.
    engine.frame(0.0f);
}

// Runs frames until the scene changes; the scene reached, if any.
std::optional<int> sceneAfterAFewFrames(Engine& engine, int from)
{
    // A background load may take several frames, so ten are allowed. The empty result for no
    // change compares unequal to any scene number.
    for (int i = 0; i < 10; ++i) {
        engine.frame(stepFrame);
        if (engine.scenes().current() != from)
            return engine.scenes().current();
    }
    return std::nullopt;
}

// Both pointers lead into the loaded scene and must not be used once it has been left.
struct Bar {
    Image* slider = nullptr;
    Text* progressText = nullptr;
};

// A loading scene: the bar component wired to its own image and text.
template <class Loader>
Bar buildLoader(World& world)
{
    Bar bar;
    auto& loader = world.create(componentClassName(typeid(Loader))).template add<Loader>();
    bar.slider = &world.create("slider").add<Image>();
    bar.progressText = &world.create("progressText").add<Text>();
    loader.slider = bar.slider;
    loader.progressText = bar.progressText;
    return bar;
}

// The analytics facade on an object that outlives scene loads, as the game keeps it.
const analytics::Sdk& addFacade(World& world)
{
    auto& holder = world.create("analytics_custom");
    holder.keepAcrossScenes();
    return holder.add<analytics_custom>().sdk();
}

// A copy of the bar's state after one step, so it stays readable when the scene itself is gone.
struct Shown {
    float fill;
    std::string text;
    int scene;
};

// What the bar shows right after each step, from 0 (at start) to `steps`.
template <class Loader>
std::vector<Shown> runBar(Engine& engine, int scene, int steps)
{
    Bar bar;
    addScenes(engine, scene, [&] { bar = buildLoader<Loader>(engine.world()); });
    EXPECT_TRUE(engine.scenes().load(scene));
    engine.frame(stepFrame);
    std::vector<Shown> shown;
    for (int step = 0; step <= steps; ++step) {
        engine.frame(stepFrame);
        shown.push_back({bar.slider->fillAmount(), bar.progressText->text, engine.scenes().current()});
    }
    return shown;
}

struct StepCase {
    int step;
    float fill;
    const char* text;
};

TEST(Loading_Splash, ShowsEachStepRoundingHalvesToEven)
{
    Engine engine;
    const auto shown = runBar<Loading_Splash>(engine, 0, 200);
    const StepCase cases[] = {
        {0, 0.0f, "0%"},    {1, 0.005f, "0%"},    {2, 0.01f, "1%"},      {3, 0.015f, "2%"},
        {5, 0.025f, "2%"},  {7, 0.035f, "4%"},    {11, 0.055f, "6%"},    {21, 0.105f, "10%"},
        {100, 0.5f, "50%"}, {197, 0.985f, "98%"}, {199, 0.995f, "100%"}, {200, 1.0f, "100%"},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(shown[c.step].fill, c.fill) << "step " << c.step;
        EXPECT_EQ(shown[c.step].text, c.text) << "step " << c.step;
    }
    EXPECT_EQ(shown[200].fill, 1.0f);
}

TEST(Loading_Splash, LoadsTheMenuInTheBackgroundAfterTheLastStep)
{
    Engine engine;
    const auto shown = runBar<Loading_Splash>(engine, 0, 200);
    // The scene must not change while the bar is still filling, nor on the step that fills it.
    for (int step = 0; step <= 200; ++step)
        ASSERT_EQ(shown[step].scene, 0) << "step " << step;
    EXPECT_EQ(sceneAfterAFewFrames(engine, 0), 1);
}

TEST(Loading_Splash, ShowsZeroPercentAtOnceOverAFullBar)
{
    Engine engine;
    Bar bar;
    addScenes(engine, 0, [&] {
        bar = buildLoader<Loading_Splash>(engine.world());
        bar.slider->setFillAmount(1.0f);
        bar.progressText->text = "loading";
    });
    enter(engine, 0);
    EXPECT_EQ(bar.progressText->text, "0%");
    EXPECT_EQ(bar.slider->fillAmount(), 0.0f);
}

TEST(Loading_Splash, LoadLevelLoadsThatSceneInTheBackground)
{
    Engine engine;
    Loading_Splash* splash = nullptr;
    addScenes(engine, 0, [&] { splash = &engine.world().create("Loading_Splash").add<Loading_Splash>(); });
    enter(engine, 0);
    engine.world().call(*splash, "LoadLevel", 4);
    EXPECT_EQ(sceneAfterAFewFrames(engine, 0), 4);
}

// An empty userBefore means that no User value is stored at all. The case with 5 shows that an
// existing value is kept and not reset to 1.
struct LaunchCase {
    std::optional<int> userBefore;
    const char* event;
    int userAfter;
};

TEST(Loading_Splash, ReportsTheLaunchThreeSecondsAfterStart)
{
    const LaunchCase cases[] = {
        {std::nullopt, "First time Game Started", 1},
        {1, "Splash Scene", 1},
        {5, "Splash Scene", 5},
    };
    for (const auto& c : cases) {
        Engine engine;
        if (c.userBefore)
            engine.preferences().setInt("User", *c.userBefore);
        const auto& records = addFacade(engine.world()).recorded();
        addScenes(engine, 0, [&engine] { buildLoader<Loading_Splash>(engine.world()); });
        enter(engine, 0);
        // 3 s is 60 frames of 0.05 s.
        playFrames(engine, 59, stepFrame);
        EXPECT_TRUE(records.empty()) << "before 3 s";
        engine.frame(stepFrame);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].kind, "design");
        EXPECT_EQ(records[0].name, c.event);
        EXPECT_EQ(engine.preferences().getInt("User"), c.userAfter);
    }
}

TEST(Loading_Splash, LaterLaunchesReportSplashScene)
{
    Engine engine;
    const auto& records = addFacade(engine.world()).recorded();
    addScenes(engine, 0, [&engine] { buildLoader<Loading_Splash>(engine.world()); });
    for (int launch = 0; launch < 3; ++launch) {
        enter(engine, 0);
        playFrames(engine, 70, stepFrame);
    }
    std::vector<std::string> events;
    for (const auto& r : records)
        events.push_back(r.name);
    EXPECT_EQ(events, (std::vector<std::string>{"First time Game Started", "Splash Scene", "Splash Scene"}));
}

TEST(Loading_Splash, WithoutAFacadeSendsNothingButStillMarksTheUser)
{
    Engine engine;
    Loading_Splash* splash = nullptr;
    addScenes(engine, 0, [&] { splash = &engine.world().create("Loading_Splash").add<Loading_Splash>(); });
    enter(engine, 0);
    EXPECT_FALSE(analytics_custom::instance);
    EXPECT_NO_THROW(engine.world().call(*splash, "Analytics_Delay"));
    EXPECT_EQ(engine.preferences().getInt("User"), 1);
}

TEST(Loading2, FullAfterOneHundredStepsThenHundredPercentUntilGameplay)
{
    Engine engine;
    const auto shown = runBar<Loading2>(engine, 5, 120);
    const StepCase cases[] = {
        {0, 0.0f, "0%"},
        {1, 0.01f, "1%"},
        {50, 0.5f, "50%"},
        {99, 0.99f, "99%"},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(shown[c.step].fill, c.fill) << "step " << c.step;
        EXPECT_EQ(shown[c.step].text, c.text) << "step " << c.step;
    }
    for (int step = 100; step <= 120; ++step) {
        EXPECT_EQ(shown[step].fill, 1.0f) << "step " << step;
        EXPECT_EQ(shown[step].text, "100%") << "step " << step;
        EXPECT_EQ(shown[step].scene, 5) << "step " << step;
    }
    EXPECT_EQ(sceneAfterAFewFrames(engine, 5), 3);
}

TEST(Loading2, ReportsNoEvent)
{
    Engine engine;
    const auto& records = addFacade(engine.world()).recorded();
    addScenes(engine, 5, [&engine] { buildLoader<Loading2>(engine.world()); });
    enter(engine, 5);
    playFrames(engine, 130, stepFrame);
    EXPECT_EQ(engine.scenes().current(), 3);
    EXPECT_TRUE(analytics_custom::instance);
    EXPECT_TRUE(records.empty());
}

struct BusCase {
    int selectedPlayer;
    std::vector<bool> active;
};

TEST(StartSceneScript, ActivatesTheSelectedCharactersStartObject)
{
    // Index 3 of Buses is an empty reference.
    const BusCase cases[] = {
        {0, {true, false, false}},  {2, {false, false, true}},   {3, {false, false, false}},
        {7, {false, false, false}}, {-1, {false, false, false}},
    };
    for (const auto& c : cases) {
        Engine engine;
        engine.preferences().setInt("SelectedPlayer", c.selectedPlayer);
        std::vector<SceneObject*> buses;
        addScenes(engine, 4, [&] {
            auto& script = engine.world().create("StartSceneScript").add<StartSceneScript>();
            for (int i = 0; i < 3; ++i) {
                auto& bus = engine.world().create("Bus" + std::to_string(i));
                bus.setActive(false);
                buses.push_back(&bus);
                script.Buses.push_back(&bus);
            }
            script.Buses.push_back(nullptr);
        });
        enter(engine, 4);
        std::vector<bool> active;
        for (auto* bus : buses)
            active.push_back(bus->activeSelf());
        EXPECT_EQ(active, c.active) << "SelectedPlayer " << c.selectedPlayer;
    }
}

TEST(StartSceneScript, TheFirstInstanceCreatedIsKept)
{
    Engine engine;
    StartSceneScript* first = nullptr;
    addScenes(engine, 4, [&] {
        first = &engine.world().create("First").add<StartSceneScript>();
        engine.world().create("Second").add<StartSceneScript>();
    });
    enter(engine, 4);
    EXPECT_EQ(StartSceneScript::Instance.get(), first);
    // On the next visit the old instance is gone and the new first one takes over.
    enter(engine, 4);
    ASSERT_TRUE(StartSceneScript::Instance);
    EXPECT_EQ(StartSceneScript::Instance.get(), first);
    EXPECT_EQ(StartSceneScript::Instance->object().name(), "First");
}

TEST(SkipCutscene, OffersTheSkipButtonFromTheSecondVisitOn)
{
    Engine engine;
    SceneObject* button = nullptr;
    addScenes(engine, 4, [&] {
        auto& skip = engine.world().create("SkipCutscene").add<SkipCutscene>();
        button = &engine.world().create("SkipBtn");
        skip.SkipBtn = button;
    });
    std::vector<bool> shown;
    for (int visit = 0; visit < 3; ++visit) {
        enter(engine, 4);
        shown.push_back(button->activeSelf());
        EXPECT_EQ(engine.preferences().getInt("FirstTime"), 1);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true}));
}

TEST(SkipCutscene, WithoutAButtonStillCountsTheVisit)
{
    Engine engine;
    addScenes(engine, 4, [&engine] { engine.world().create("SkipCutscene").add<SkipCutscene>(); });
    enter(engine, 4);
    EXPECT_EQ(engine.preferences().getInt("FirstTime"), 1);
}

TEST(SkipCutscene, SkipSceneLoadsGameplay)
{
    Engine engine;
    SkipCutscene* skip = nullptr;
    addScenes(engine, 4, [&] { skip = &engine.world().create("SkipCutscene").add<SkipCutscene>(); });
    enter(engine, 4);
    engine.world().call(*skip, "SkipScene");
    engine.frame(stepFrame);
    EXPECT_EQ(engine.scenes().current(), 3);
}

TEST(ChangeScene, OnlyMissionModeGoesStraightToGameplay)
{
    const std::pair<int, int> modeToScene[] = {{0, 4}, {1, 4}, {2, 3}, {3, 4}};
    for (const auto& [mode, scene] : modeToScene) {
        Engine engine;
        engine.preferences().setInt("Mode", mode);
        addScenes(engine, 4, [&engine] { engine.world().create("ChangeScene").add<ChangeScene>(); });
        ASSERT_TRUE(engine.scenes().load(4));
        engine.frame(stepFrame);
        // The frame that starts it ends in gameplay when it hands over.
        engine.frame(stepFrame);
        EXPECT_EQ(engine.scenes().current(), scene) << "Mode " << mode;
        playFrames(engine, 5, stepFrame);
        EXPECT_EQ(engine.scenes().current(), scene) << "Mode " << mode;
    }
}

TEST(GameCompleted, StartGameAgainLoadsTheMenu)
{
    Engine engine;
    GameCompleted* completed = nullptr;
    addScenes(engine, 3, [&] { completed = &engine.world().create("GameCompleted").add<GameCompleted>(); });
    enter(engine, 3);
    engine.world().call(*completed, "StartGameAgain");
    engine.frame(stepFrame);
    EXPECT_EQ(engine.scenes().current(), 1);
}

TEST(dontDestroy, KeepsOneCopyAcrossReenteringItsScene)
{
    Engine engine;
    addScenes(engine, 1, [&engine] { engine.world().create("Keeper").add<dontDestroy>(); });
    enter(engine, 1);
    ASSERT_TRUE(dontDestroy::DontDestroy);
    SceneObject* kept = &dontDestroy::DontDestroy->object();
    for (int scene : {2, 1, 3, 1}) {
        enter(engine, scene);
        engine.frame(stepFrame);
        const auto keepers = engine.world().findAllNamed("Keeper");
        ASSERT_EQ(keepers.size(), 1u) << "in scene " << scene;
        EXPECT_EQ(keepers[0], kept);
        EXPECT_EQ(&dontDestroy::DontDestroy->object(), kept);
    }
}

TEST(dontDestroy, AFreshRunKeepsItsOwnCopy)
{
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        EXPECT_FALSE(dontDestroy::DontDestroy);
        addScenes(engine, 1, [&engine] { engine.world().create("Keeper").add<dontDestroy>(); });
        enter(engine, 1);
        EXPECT_EQ(engine.world().findAllNamed("Keeper").size(), 1u);
        EXPECT_TRUE(dontDestroy::DontDestroy);
    }
}

} // namespace
} // namespace dt::test
