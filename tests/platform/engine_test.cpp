#include "recorder.h"

#include "platform/engine.h"
#include "platform/persistent_service.h"
#include "platform/preference_store.h"
#include "platform/run_static.h"
#include "platform/template.h"
#include "support/frames.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <stdlib.h>

#include <filesystem>

namespace dt::test {
namespace {

using Journal = std::vector<std::string>;

// Records the phase order of one frame.
struct PhaseProbe : Component {
    Journal* journal = nullptr;
    static void bindOperations(OperationTable& t) { t.add("Due", &PhaseProbe::Due); }
    void Due() { journal->push_back("due call"); }
    void onPhysicsStep() override { journal->push_back("physics"); }
    void onFrame() override { journal->push_back("frame"); }
    void onLateFrame() override { journal->push_back("late"); }
    void onDestroy() override { journal->push_back("destroy"); }
    void onStart() override { journal->push_back("start"); }
};

TEST(FrameLoop, PhasesRunInOrder)
{
    Journal journal;
    Engine engine;
    auto& probe = engine.world().create("P").add<PhaseProbe>();
    probe.journal = &journal;
    engine.setDrawHook([&] { journal.push_back("draw"); });
    engine.frame(0.02f);
    probe.invoke("Due", 0.0f);
    engine.world().destroy(probe.object());
    journal.clear();
    engine.frame(0.02f);
    EXPECT_EQ(journal, (Journal{"physics", "frame", "due call", "late", "draw", "destroy"}));
}

TEST(FrameLoop, PhysicsStepsAreFixedSlicesOfScaledTime)
{
    struct Count : Component {
        int steps = 0;
        float lastDelta = 0;
        void onPhysicsStep() override
        {
            ++steps;
            lastDelta = gameClock().deltaTime();
        }
    };
    struct Case {
        float scale;
        float frame;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f, 0.02f, 10, 10},
        {1.0f, 0.05f, 4, 10},
        {0.5f, 0.02f, 10, 5},
        {0.0f, 0.02f, 10, 0},
        // Real frames beyond a third of a second are capped.
        {1.0f, 2.0f, 1, 16},
    };
    for (const auto& c : cases) {
        Engine engine;
        auto& count = engine.world().create("C").add<Count>();
        engine.frame(0.0f);
        engine.clock().setTimeScale(c.scale);
        playFrames(engine, c.frames, c.frame);
        EXPECT_EQ(count.steps, c.expectedSteps) << c.scale << " " << c.frame;
        if (count.steps) {
            EXPECT_FLOAT_EQ(count.lastDelta, 0.02f);
        }
    }
}

TEST(FrameLoop, FrameTimeIsCappedRealTimeTimesScale)
{
    Engine engine;
    engine.clock().setTimeScale(0.2f);
    engine.frame(0.1f);
    EXPECT_FLOAT_EQ(engine.clock().deltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(engine.clock().unscaledDeltaTime(), 0.1f);
    engine.frame(5.0f);
    EXPECT_FLOAT_EQ(engine.clock().unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_NEAR(engine.clock().time(), 0.02 + 0.2 / 3.0, 1e-6);
}

class ScenesTest : public ::testing::Test {
protected:
    ScenesTest()
    {
        for (int i = 0; i < 3; ++i)
            engine.scenes().add(i, i == 1 ? "Main_Menu" : "Scene" + std::to_string(i), [this, i] {
                auto& r = engine.world().create("Root" + std::to_string(i)).add<Recorder>(journal, std::to_string(i));
                r.recordFrames = false;
            });
    }
    void frame() { playFrames(engine, 1); }

    Journal journal;
    Engine engine;
};

TEST_F(ScenesTest, LoadingReplacesTheSceneAtTheEndOfTheFrame)
{
    engine.scenes().load(0);
    frame();
    ASSERT_NE(engine.world().find("Root0"), nullptr);
    SceneObject& kept = engine.world().create("Kept");
    kept.keepAcrossScenes();
    SceneObject& keptChild = engine.world().create("KeptChild", &kept);
    EXPECT_TRUE(keptChild.keptAcrossScenes());
    EXPECT_TRUE(engine.scenes().load("Main_Menu"));
    EXPECT_NE(engine.world().find("Root0"), nullptr) << "nothing changes before the frame ends";
    frame();
    EXPECT_EQ(engine.world().find("Root0"), nullptr);
    EXPECT_NE(engine.world().find("Root1"), nullptr);
    EXPECT_EQ(engine.world().find("Kept"), &kept);
    EXPECT_EQ(engine.world().find("KeptChild"), &keptChild);
    EXPECT_EQ(engine.scenes().current(), 1);
    EXPECT_FALSE(engine.scenes().load(9));
}

struct ServiceProbe : Component {};

TEST_F(ScenesTest, APersistentServiceOutlivesSceneLoadsAndComesBackWhenDestroyed)
{
    engine.scenes().load(0);
    frame();
    Ref<ServiceProbe> current;
    ServiceProbe& first = persistentService(engine.world(), current, "Probes");
    EXPECT_EQ(&persistentService(engine.world(), current, "Probes"), &first) << "one instance";
    EXPECT_TRUE(first.object().keptAcrossScenes());
    engine.scenes().load(2);
    frame();
    EXPECT_EQ(&persistentService(engine.world(), current, "Probes"), &first);
    EXPECT_EQ(engine.world().find("Probes"), &first.object());

    engine.world().destroy(first.object());
    frame();
    ServiceProbe& second = persistentService(engine.world(), current, "Probes");
    EXPECT_EQ(second.object().name(), "Probes");
    EXPECT_TRUE(second.object().keptAcrossScenes());
    EXPECT_EQ(engine.world().find("Probes"), &second.object());
}

TEST_F(ScenesTest, DelayedCallsOfUnloadedObjectsAreDropped)
{
    engine.scenes().load(0);
    frame();
    auto* recorder = engine.world().find("Root0")->get<Recorder>();
    recorder->invoke("Ping", 0.1f);
    engine.scenes().load(2);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "0:Ping"), 0);
}

TEST_F(ScenesTest, BackgroundLoadIsDoneAfterAtLeastOneFrame)
{
    auto load = engine.scenes().loadInBackground(2);
    EXPECT_FALSE(load->done);
    frame();
    EXPECT_FALSE(load->done);
    EXPECT_EQ(engine.world().find("Root2"), nullptr);
    frame();
    EXPECT_TRUE(load->done);
    EXPECT_NE(engine.world().find("Root2"), nullptr);
    EXPECT_FALSE(engine.scenes().loadInBackground(7)->done);
}

TEST(SceneLoads, FoldSavedProgressIntoTheMainFile)
{
    const TempDir dir("dt-engine");
    const std::filesystem::path alone = dir / "alone";
    {
        EngineOptions options;
        options.dataDirectory = dir;
        Engine engine(options);
        engine.scenes().add(0, "First", [] {});
        engine.scenes().add(1, "Second", [] {});
        engine.preferences().setInt("Coin", 40);
        engine.scenes().load(1);
        engine.frame(frameSeconds);
        // A copy of the main file alone is what a lost -wal would leave.
        std::filesystem::create_directories(alone);
        std::filesystem::copy_file(dir / "preferences.sqlite3", alone / "preferences.sqlite3");
    }
    Log log;
    EXPECT_EQ(PreferenceStore(alone, log).getInt("Coin"), 40);
}

struct Plain : Component {};

TEST(ComponentSubsystems, AComponentReachesTheEngineOfItsOwnWorld)
{
    Engine engine;
    auto& probe = engine.world().create("P").add<Plain>();
    EXPECT_EQ(&probe.world(), &engine.world());
    EXPECT_EQ(&probe.engine(), &engine);
    EXPECT_EQ(&probe.gameClock(), &engine.clock());
    EXPECT_EQ(&probe.scenes(), &engine.scenes());
    EXPECT_EQ(&probe.debugLog(), &engine.log());
    EXPECT_EQ(&probe.rng(), &engine.random());
    EXPECT_EQ(&probe.app(), &engine.application());
    EXPECT_EQ(&probe.prefs(), &engine.preferences());
    EXPECT_EQ(&probe.physics(), &engine.physics());
    EXPECT_EQ(&probe.input(), &engine.input());
    EXPECT_EQ(&probe.screen(), &engine.screen());
    EXPECT_EQ(&probe.pointers(), &engine.pointers());

    Plain loose;
    EXPECT_THROW(loose.world(), std::logic_error) << "not on an object, it has no world to reach";
}

TEST(Templates, CopiesAreNamedPlacedAndReadyAtOnce)
{
    Engine engine;
    struct Payload : Component {
        int value = 0;
        bool created = false;
        void onCreate() override { created = true; }
    };
    auto bullet = makeTemplate(
        "Bullet",
        [](SceneObject& root) {
            root.setTag("Bullet");
            root.add<Payload>().value = 5;
            root.world().create("Trail", &root);
        },
        Pose{{0, 1, 0}, {1, 0, 0, 0}});
    SceneObject& own = instantiate(engine.world(), *bullet);
    EXPECT_EQ(own.name(), "Bullet(Clone)");
    EXPECT_EQ(own.transform().position(), glm::vec3(0, 1, 0));
    ASSERT_NE(own.get<Payload>(), nullptr);
    EXPECT_TRUE(own.get<Payload>()->created);
    EXPECT_EQ(own.get<Payload>()->value, 5);
    EXPECT_NE(own.find("Trail"), nullptr);

    SceneObject& parent = engine.world().create("Gun");
    parent.transform().setPosition({10, 0, 0});
    SceneObject& placed = instantiate(engine.world(), *bullet, Pose{{3, 0, 0}, fromEulerDegrees({0, 90, 0})}, &parent);
    EXPECT_EQ(placed.parent(), &parent);
    EXPECT_NEAR(placed.transform().position().x, 3.0f, 1e-5f);
    EXPECT_EQ(engine.world().findAllNamed("Bullet(Clone)").size(), 2u);
}

struct Flags {
    static inline RunStatic<bool> levelCompleted{false};
    static inline RunStatic<int> kills{0};
};

TEST(RunStatics, ANewRunStartsFromTheFirstValues)
{
    {
        Engine engine;
        Flags::levelCompleted = true;
        Flags::kills += 3;
        ++Flags::kills;
        EXPECT_EQ(Flags::kills, 4);
    }
    Engine next;
    EXPECT_FALSE(Flags::levelCompleted);
    EXPECT_EQ(Flags::kills, 0);
}

struct Controller : Component {
    static inline Ref<Controller> Instance;
    void onCreate() override { Instance = this; }
};

TEST(StaticInstances, AnInstanceReferenceEmptiesWithItsObject)
{
    Engine engine;
    engine.world().create("GameController").add<Controller>();
    EXPECT_TRUE(Controller::Instance);
    engine.world().destroyAll();
    EXPECT_FALSE(Controller::Instance);
}

TEST(WallClock, MovesAheadAndBackButNeverPastItsBound)
{
    Log log;
    Application app(log, true);
    using namespace std::chrono;
    app.moveClock(hours(48));
    EXPECT_GT(app.now() - system_clock::now(), hours(47));
    app.moveClock(-hours(48));
    EXPECT_LT(abs(app.now() - system_clock::now()), minutes(1));

    // Nanoseconds since 1970 run out under 300 years on; steps past that stop at the bound.
    for (int i = 0; i < 40; ++i)
        app.moveClock(hours(24 * 365 * 10));
    auto ahead = app.now() - system_clock::now();
    EXPECT_GT(ahead, Application::maxClockOffset - minutes(1));
    EXPECT_LE(ahead, Application::maxClockOffset + seconds(1));
    app.moveClock(-Application::maxClockOffset * 3);
    EXPECT_LT(app.now() - system_clock::now(), -Application::maxClockOffset + minutes(1));
}

TEST(Random, SeededStreamsRepeatAndStayInRange)
{
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int n = a.range(3, 7);
        EXPECT_EQ(n, b.range(3, 7));
        EXPECT_GE(n, 3);
        EXPECT_LT(n, 7);
        float f = a.range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        glm::vec3 p = a.insideUnitSphere();
        b.insideUnitSphere();
        EXPECT_LE(glm::dot(p, p), 1.0f);
    }
    EXPECT_EQ(a.range(5, 5), 5);
    bool sawTop = false, sawBottom = false;
    for (int i = 0; i < 2000; ++i) {
        int n = a.range(0, 2);
        sawBottom |= n == 0;
        sawTop |= n == 1;
    }
    EXPECT_TRUE(sawTop && sawBottom);
}

TEST(Application, QualityLevelsAndAddresses)
{
    Engine engine;
    engine.application().setQualityLevel(2);
    EXPECT_EQ(engine.application().qualityLevel(), 2);
    engine.application().setQualityLevel(3);
    EXPECT_EQ(engine.application().qualityLevel(), 2);
    engine.application().openAddress("https://example.com/a b;rm -rf /");
    EXPECT_EQ(engine.application().openedAddresses().back(), "https://example.com/a b;rm -rf /");
    EXPECT_TRUE(engine.log().contains("Opening address https://example.com/a b;rm -rf /"));
    EXPECT_FALSE(Application::packageIdentifier().empty());
    EXPECT_FALSE(Application::engineVersion().empty());
}

// A window's address goes to the opener; an opener missing or ending in
// failure is told, so the game can say that no browser took the page.
TEST(Application, AnAddressNoBrowserTookIsReported)
{
    Engine engine;
    Application missing(engine.log(), false, "downtown-no-such-opener");
    EXPECT_FALSE(missing.openAddress("https://example.com/a"));
    EXPECT_TRUE(engine.log().contains("Could not start downtown-no-such-opener"));
    EXPECT_FALSE(engine.application().openAddress("https://example.com/headless"));

    Application failing(engine.log(), false, "false");
    ASSERT_TRUE(failing.openAddress("https://example.com/b"));
    std::vector<std::string> failed;
    for (int i = 0; i < 500 && failed.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        failed = failing.takeFailedAddresses();
    }
    EXPECT_EQ(failed, std::vector<std::string>{"https://example.com/b"});
    EXPECT_TRUE(failing.takeFailedAddresses().empty()) << "each failure is told once";
}

} // namespace
} // namespace dt::test
